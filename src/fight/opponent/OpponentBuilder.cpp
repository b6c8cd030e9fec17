/*
 * Makes the computer's avatars and decks from the catalogue, with nearly every choice drawn from
 * one shared `Random`. An avatar starts as a copy, gets its level, then its points, then its
 * clothes; the deck comes last, since its cards must suit the avatar. `Deck` works through the
 * situations one by one: it fills the slots that the hand rules ask for, trims groups of types
 * that share a limit, and clones and upgrades what is left. The catalogue itself stays unchanged,
 * because changes go to copies.
 */
#include "fight/opponent/OpponentBuilder.hpp"

#include "records/rules/CardRules.hpp"
#include "records/rules/Palette.hpp"
#include "records/rules/ProductRules.hpp"
#include "records/rules/RuleUtil.hpp"

namespace Ferrowind
{
namespace
{
// An exclusive upper bound: bodies are drawn from 0 to 2.
constexpr int bodyCount = 3;
constexpr int firstBlueLevel = 6;
constexpr int topCardLevel = 8;
// Cards from this level on, and those below 1, keep their level and are never redrawn.
constexpr int neverCappedLevel = 50;
constexpr AvatarAttributeData sparringAttributes = {.tc = 9, .en = 9, .st = 8, .fl = 9, .rs = 8};
constexpr std::array<std::string_view, 4> plainGis = {"kimononavyblue", "kimonowhite", "kimonogreyblack",
                                                      "kimononavybluepink"};

// Each entry holds up to its avatar level.
constexpr std::pair<int, int> LevelCapByAvatar[] = {{5, 3}, {10, 5}};
// An avatar of level 5 gets 0.2, one of level 6 gets 0.5, and above 30 no row fits and the chance
// is 0.
constexpr std::pair<int, float> AIProbabilityLevelUpgrade[] = {{5, 0.2f}, {10, 0.5f}, {30, 1.0f}};
constexpr std::pair<int, float> AIProbabilityPremiumUpgrade[] = {{5, 0.1f}, {10, 0.2f}, {30, 0.3f}};

// Takes the first row whose level is not below the avatar's, so the rows must rise by level.
// `beyond` is the answer for an avatar above the last row.
template <class Value, std::size_t Size>
Value EntryFor(const std::pair<int, Value> (&table)[Size], const AvatarData& avatar, Value beyond)
{
    const auto entry = std::ranges::find_if(table, [&](const auto& row) { return row.first >= avatar.content.lv; });
    return entry == std::end(table) ? beyond : entry->second;
}

bool HasOrdinaryLevel(int cardLevel)
{
    return cardLevel >= 1 && cardLevel < neverCappedLevel;
}

bool Names(const std::vector<RuleCardHandRulesMaxData>& group, CardType type)
{
    return std::ranges::count(group, type, &RuleCardHandRulesMaxData::type) > 0;
}
}

// For an avatar of level 7 the row {10, 5} applies, so a card of level 8 is capped to 5 and one of
// level 3 stays at 3. From avatar level 11 on there is no cap.
int AIUtil::CardLevelCaped(const AvatarData& avatar, int cardLevel)
{
    return HasOrdinaryLevel(cardLevel) ? std::min(cardLevel, EntryFor(LevelCapByAvatar, avatar, cardLevel)) : cardLevel;
}

AvatarPtr OpponentBuilder::CatalogueAvatar(int body)
{
    const AvatarPtr listed = tables.FindAvatar(body, random.Range(0, 2));
    // The fallback takes the first avatar, so the catalogue must hold at least one.
    return std::make_shared<AvatarData>(listed ? *listed : *tables.avatars.at(0));
}

// The level stays that of the catalogue's avatar; only the attributes are fixed.
AvatarPtr OpponentBuilder::SparringAvatar()
{
    AvatarPtr avatar = CatalogueAvatar(0);
    avatar->characterId = random.Guid();
    avatar->content.at = sparringAttributes;
    Dress(*avatar);
    return avatar;
}

// The belt rule wins over the range. If 9 is drawn, a player of level 4 meets a 5; if 3 is drawn,
// a player of level 6 meets a 6. Players above 6, or no player, leave the draw as it is.
int OpponentBuilder::DrawLevel(int minLevel, int maxLevel, std::optional<int> playerLevel)
{
    const int level = random.Range(minLevel, maxLevel);
    if (playerLevel == firstBlueLevel)
    {
        return std::max(level, firstBlueLevel);
    }
    return playerLevel && *playerLevel < firstBlueLevel ? std::min(level, firstBlueLevel - 1) : level;
}

// The level has to be set before the points are spread, because their number and their limit both
// depend on it.
AvatarPtr OpponentBuilder::RandomAvatar(int level, int body)
{
    AvatarPtr avatar = CatalogueAvatar(body < 0 ? random.Range(0, bodyCount) : body);
    avatar->characterId = random.Guid();
    avatar->content.lv = level;
    SpreadPoints(avatar->content);
    Dress(*avatar);
    return avatar;
}

// Raises one random attribute at a time until the sum reaches the level's `skp`. What the
// catalogue's avatar already has counts towards it. A level without a row in the rules changes
// nothing.
void OpponentBuilder::SpreadPoints(AvatarContentData& avatar)
{
    const RuleProgressionAvatarData* row = RuleUtil::FindAvatarLevel(tables.rules, avatar.lv);
    const int cap = RuleUtil::MaxAttribute(tables.rules, avatar.lv);
    AvatarAttributeData& points = avatar.at;
    while (row && points.Sum() < row->skp)
    {
        std::vector<int*> open = {&points.tc, &points.fl, &points.st, &points.en, &points.rs};
        // Keeps every raised value below the cap: with a cap of 10, an 8 may still become 9, but a
        // 9 is closed.
        std::erase_if(open, [&](const int* value) { return *value + 1 >= cap; });
        // All attributes are full, so the remaining points are dropped; without this exit there
        // would be nothing left to pick from.
        if (open.empty())
        {
            return;
        }
        ++*random.Pick(open);
    }
}

void OpponentBuilder::Dress(AvatarData& avatar)
{
    const ProductPtr gi =
        PickProduct([](const ProductData& each) { return std::ranges::count(plainGis, each.itemId) > 0; });
    const ProductPtr hair = PickProduct([&](const ProductData& each) {
        return ProductUtil::GetFilter(each) == ProductFilter::HAIR && ProductUtil::FitsGender(each, avatar.content.gd);
    });
    if (hair)
    {
        // `PickProduct` returned a copy, so the colour belongs to this avatar alone.
        hair->content.cl = random.Pick(CustomizeUtil::Constants::Colors);
    }
    avatar.content.gi = true;
    avatar.content.iv = {gi, hair};
    // Either pick may have found nothing, and the list must not hold null entries.
    std::erase(avatar.content.iv, nullptr);
}

/// A copy, so that two opponents with the same hair keep their own colours.
ProductPtr OpponentBuilder::PickProduct(const std::function<bool(const ProductData&)>& fits)
{
    ProductList fitting;
    std::ranges::copy_if(tables.products, std::back_inserter(fitting),
                         [&](const ProductPtr& each) { return fits(*each); });
    return fitting.empty() ? nullptr : std::make_shared<ProductData>(*random.Pick(fitting));
}

// Without `premium` only cards whose `pm` is 0 are used. Trimming waits until all slots of a
// situation are filled, since a group can span several positions.
CardList OpponentBuilder::Deck(const AvatarData& avatar, bool premium)
{
    CardList deck;
    for (const auto& [situation, hands] : tables.rules.cardHandRules->rules)
    {
        CardList usable;
        std::ranges::copy_if(tables.cards, std::back_inserter(usable), [&](const CardPtr& card) {
            return card->content.at->st == situation && (premium || card->content.pm == 0) &&
                   CardUtil::AttributeRequirementPass(avatar, *card) && CardUtil::LevelRequirementPass(avatar, *card);
        });

        CardList dealt;
        for (const auto& [position, types] : hands.rules)
        {
            for (const auto& [type, rule] : types)
            {
                FillSlot(dealt, usable, hands, {type, position});
            }
        }
        for (const Group& group : hands.max)
        {
            TrimGroup(dealt, hands, group);
        }
        for (const CardPtr& card : dealt)
        {
            // Until here `dealt` holds the catalogue's own cards, which is how `FillSlot`
            // recognises duplicates. They are cloned before `Upgrade` writes to them.
            Upgrade(*deck.emplace_back(CardUtil::Clone(*card)), avatar, premium);
        }
    }
    return deck;
}

// The pool is taken by value because it is used up here, while the caller needs the full set for
// the next slot. Types in one group share their places: if two types of a group each have a count
// of 2, the first slot draws two cards from either type, and the second then wants 2 - 2 = 0.
void OpponentBuilder::FillSlot(CardList& dealt, CardList pool, const RuleCardsHandData& hands,
                               RuleCardHandRulesMaxData slot)
{
    int wanted = hands.rules.at(slot.position).at(slot.type).count;
    CardType partner = slot.type;
    const auto group = std::ranges::find_if(hands.max, [&](const Group& each) { return Names(each, slot.type); });
    if (group != hands.max.end())
    {
        const auto other = std::ranges::find_if(*group, [&](const auto& pair) { return pair.type != slot.type; });
        // If the group names no other type, the slot draws only its own.
        partner = other == group->end() ? slot.type : other->type;
        wanted -= static_cast<int>(
            std::ranges::count_if(dealt, [&](const CardPtr& card) { return Names(*group, card->content.at->tp); }));
    }

    std::erase_if(pool, [&](const CardPtr& card) {
        const CardAttributeData& at = *card->content.at;
        return at.ps != slot.position || (at.tp != slot.type && at.tp != partner);
    });
    // A card that an earlier slot has dealt uses up a draw but is not dealt twice, so a slot can
    // end with fewer cards than its count. `wanted` may also start below zero, and then nothing is
    // drawn.
    for (; wanted > 0 && !pool.empty(); --wanted)
    {
        if (const CardPtr card = TakeAny(pool); std::ranges::count(dealt, card) == 0)
        {
            dealt.push_back(card);
        }
    }
}

void OpponentBuilder::Upgrade(CardData& card, const AvatarData& avatar, bool premium)
{
    if (premium && card.content.pm == 0 && random.Chance(EntryFor(AIProbabilityPremiumUpgrade, avatar, 0.0f)))
    {
        card.content.pm = 1;
    }
    if (HasOrdinaryLevel(card.content.lv) && random.Chance(EntryFor(AIProbabilityLevelUpgrade, avatar, 0.0f)))
    {
        // The upper bound is exclusive, hence the + 1. An avatar of level 8 draws from 1 to 5, one
        // of level 12 from 1 to 8. The new level replaces the old one and may be lower.
        card.content.lv = random.Range(1, AIUtil::CardLevelCaped(avatar, topCardLevel) + 1);
    }
}

/// A group may hold half of its members' counts. What it has beyond that costs the situation any of its cards.
void OpponentBuilder::TrimGroup(CardList& dealt, const RuleCardsHandData& hands, const Group& group)
{
    int allowed = 0;
    std::ptrdiff_t held = 0;
    for (const auto& [type, position] : group)
    {
        allowed += hands.rules.ValueOr(position).ValueOr(type).count;
        held += std::ranges::count_if(dealt, [&](const CardPtr& card) {
            return card->content.at->tp == type && card->content.at->ps == position;
        });
    }
    // With counts of 2 and 2 the group may hold 2; if 3 were dealt, one card goes. The half is
    // rounded down, so a total of 3 allows 1.
    for (auto surplus = held - allowed / 2; surplus > 0 && !dealt.empty(); --surplus)
    {
        TakeAny(dealt);
    }
}

// Needs a list that is not empty. The card is copied out first, because erasing ends the
// iterator's use.
CardPtr OpponentBuilder::TakeAny(CardList& cards)
{
    const auto place = cards.begin() + random.Range(0, static_cast<int>(cards.size()));
    CardPtr card = *place;
    cards.erase(place);
    return card;
}
}
