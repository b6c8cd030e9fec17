/*
 * Answers questions about cards from their ids, their attributes and the rule documents, without
 * changing the cards or rules it is given. An id joins a family number and a tier, and the lookups
 * group a list of cards by display name into the tiers of a family. Types are folded into plain
 * kinds and categories, which the fixed-card test and the resolution table build on. The remaining
 * functions weigh a card against an avatar, against the card it would replace, or against the xp
 * table. Most of them read the card's attributes without a check, so these must be present.
 */
#include "records/rules/CardRules.hpp"

#include "base/Numbers.hpp"

namespace Ferrowind::CardUtil
{
namespace
{
// GetTier and MakeId share this mark, so an id that is built can be taken apart again: 12 and 1
// make "12_T1", which gives back 12 and 1.
constexpr std::string_view tierMark = "_T";

// Each type appears once. A type without a row has no category, and GetResolutionTable then leaves
// it out.
constexpr std::pair<CardType, CardCategory> RELATIONSHIP[] = {{CardType::Counter, CardCategory::Battle},
                                                              {CardType::Exit, CardCategory::Battle},
                                                              {CardType::OpenGuard, CardCategory::Battle},
                                                              {CardType::PassGuard, CardCategory::Battle},
                                                              {CardType::ReplaceGuard, CardCategory::Battle},
                                                              {CardType::StopExit, CardCategory::Battle},
                                                              {CardType::Defense, CardCategory::Defensive},
                                                              {CardType::DefenseTop, CardCategory::Defensive},
                                                              {CardType::Fall, CardCategory::Offensive},
                                                              {CardType::StomachKnee, CardCategory::Offensive},
                                                              {CardType::Sweep, CardCategory::Offensive},
                                                              {CardType::FinishMove, CardCategory::Finalization},
                                                              {CardType::FinishMoveOnTop, CardCategory::Finalization},
                                                              {CardType::GoBack, CardCategory::Control},
                                                              {CardType::PullToGuard, CardCategory::Control},
                                                              {CardType::Transition, CardCategory::Control}};

// Text that is no number gives 0, so callers can't tell it from a real 0.
int NumberOrZero(std::string_view text)
{
    return static_cast<int>(Numbers::ParseInteger(text).value_or(0));
}

/// The progression rows of the card's true level and of the next; nothing at the last level.
std::optional<std::pair<int, int>> LevelBounds(const RuleData& rules, const CardData& card)
{
    const auto& rows = rules.progressionRules->cardProgression;
    // The first entry of cp, when the card has one, goes before the level in its content.
    const int level = card.cp ? card.cp->front() : card.content.lv;
    const auto row = std::ranges::find(rows, level, &RuleProgressionCardData::cardLevel);
    // One test covers two cases. A level that is not in the table leaves 0 rows to the end and the
    // last level leaves 1; both have no next row. With eight rows, level 7 leaves 2 and is the
    // last that has bounds.
    if (rows.end() - row < 2)
    {
        return std::nullopt;
    }
    return std::pair(row->xp, std::next(row)->xp);
}

// Looks in the Max groups of the held card's situation. The caller must have made sure that both
// cards share that situation, as CanReplace does.
bool SharesMaximum(const RuleData& rules, const CardAttributeData& candidate, const CardAttributeData& card)
{
    const RuleCardsHandData* hands = rules.cardHandRules->rules.Find(card.st);
    if (!hands)
    {
        return false;
    }
    const auto isCardsSlot = [&](const auto& pair) { return pair.type == card.tp && pair.position == card.ps; };
    for (const auto& group : hands->max)
    {
        if (std::ranges::any_of(group, isCardsSlot))
        {
            // The first group that holds the card's own type and position settles the answer;
            // later groups are not looked at.
            return std::ranges::count(group, candidate.tp, &RuleCardHandRulesMaxData::type) > 0 &&
                   std::ranges::count(group, candidate.ps, &RuleCardHandRulesMaxData::position) > 0;
        }
    }
    return false;
}
}

int GetNumber(std::string_view itemId)
{
    // Without an underscore, find gives npos and the whole text is read as the number, so "12" and
    // "12_T1" both give 12.
    return NumberOrZero(itemId.substr(0, itemId.find('_')));
}

// An id without the mark counts as tier 0, the same as one that ends in "_T0".
int GetTier(std::string_view itemId)
{
    const std::size_t mark = itemId.find(tierMark);
    return mark == std::string_view::npos ? 0 : NumberOrZero(itemId.substr(mark + tierMark.size()));
}

std::string MakeId(int number, int tier)
{
    return fmt::format("{}{}{}", number, tierMark, tier);
}

// Gives the list's own card, not a copy, or null when the id is not there.
CardPtr Find(const CardList& cards, std::string_view itemId)
{
    const auto card = std::ranges::find(cards, itemId, &CardData::itemId);
    return card == cards.end() ? nullptr : *card;
}

// Builds a card that can be changed without touching the original. The fields are copied one by
// one, so a field added to CardData has to be added here too, or clones will hold its default.
CardPtr Clone(const CardData& card)
{
    auto copy = std::make_shared<CardData>();
    static_cast<BaseData&>(*copy) = card;
    copy->repeat = card.repeat;
    copy->max = card.max;
    copy->infinity = card.infinity;
    copy->cp = card.cp;
    copy->content = card.content;
    // The usage record is dropped from the copy, so MeetsRequirements counts 0 uses for a clone.
    // This must come after the content is assigned, which would bring the record back.
    copy->content.st.reset();
    if (card.content.at)
    {
        // Assigning the content leaves both cards pointing to the same attributes; the clone gets
        // its own here. Null attributes stay null.
        copy->content.at = std::make_shared<CardAttributeData>(*card.content.at);
    }
    return copy;
}

CardList Clone(const CardList& cards)
{
    CardList copies;
    copies.reserve(cards.size());
    for (const CardPtr& card : cards)
    {
        copies.push_back(Clone(*card));
    }
    return copies;
}

// Keeps the order of the list, which the lesson checks rely on when they take the front card as
// the first tier.
CardGroup GetCardGroup(const CardList& cards, std::string_view displayName)
{
    CardGroup group;
    std::ranges::copy_if(cards, std::back_inserter(group),
                         [&](const CardPtr& card) { return card->displayName == displayName; });
    return group;
}

CardGroup GetTiers(const CardList& cards, std::string_view displayName)
{
    CardGroup tiers = GetCardGroup(cards, displayName);
    // Sorts by id, so unlike GetCardGroup the result doesn't depend on how the list is ordered.
    std::ranges::stable_sort(tiers, {}, &CardData::itemId);
    return tiers;
}

std::vector<CardGroup> GetCardsGroup(const CardList& cards)
{
    std::vector<CardGroup> groups;
    // Maps a display name to the index of its group. An index stays valid when the vector of
    // groups grows, where a pointer to a group would not. The keys are views into the cards' own
    // names, which outlive this call.
    std::unordered_map<std::string_view, std::size_t> places;
    for (const CardPtr& card : cards)
    {
        // For a new name the stored index is the current size, which is the place that
        // emplace_back fills next. Cards of families A, B, A get the places 0, 1, 0 and end up in
        // two groups, in order of first appearance.
        const auto [place, isNew] = places.try_emplace(card->displayName, groups.size());
        if (isNew)
        {
            groups.emplace_back();
        }
        groups[place->second].push_back(card);
    }
    return groups;
}

CardType GetTypeNormalized(CardType type)
{
    switch (type)
    {
    case CardType::FinishMoveOnTop: return CardType::FinishMove;
    case CardType::DefenseTop: return CardType::Defense;
    default: return type;
    }
}

bool IsDefense(CardType type)
{
    return GetTypeNormalized(type) == CardType::Defense;
}

bool IsFinish(CardType type)
{
    return GetTypeNormalized(type) == CardType::FinishMove;
}

std::optional<CardCategory> GetCategory(CardType type)
{
    for (const auto& [member, category] : RELATIONSHIP)
    {
        if (member == type)
        {
            return category;
        }
    }
    return std::nullopt;
}

// Decided by type alone, except for Transition, which is fixed from the mount or the back and free
// elsewhere.
bool IsFixed(const CardData& card)
{
    const CardAttributeData& attributes = *card.content.at;
    switch (attributes.tp)
    {
    case CardType::Defense:
    case CardType::DefenseTop:
    case CardType::GoBack:
    case CardType::ReplaceGuard:
    case CardType::StomachKnee:
    case CardType::Exit:
    case CardType::StopExit:
    case CardType::Counter: return true;
    case CardType::Transition: return attributes.st == Situation::Mounted || attributes.st == Situation::Back;
    default: return false;
    }
}

OrderedMap<CardCategory, Resolution> GetResolutionTable(const RuleData& rules, const CardData& card)
{
    OrderedMap<CardCategory, Resolution> table;
    for (const auto& [type, resolution] : rules.winLoseRules->rules.at(card.content.at->st).at(card.content.at->tp))
    {
        const std::optional<CardCategory> category = GetCategory(type);
        // Several types share a category, and the first one in the rule row speaks for it. If
        // Counter comes before Exit, the Battle entry is Counter's resolution and Exit's is
        // ignored.
        if (category && !table.contains(*category))
        {
            table[*category] = resolution;
        }
    }
    return table;
}

int GetAttributeRequirementValue(const AvatarData& avatar, AttributeRequirement attribute)
{
    const AvatarAttributeData& points = avatar.content.at;
    switch (attribute)
    {
    case AttributeRequirement::Flexibility: return points.fl;
    case AttributeRequirement::Technique: return points.tc;
    case AttributeRequirement::Strength: return points.st;
    case AttributeRequirement::Resistance: return points.rs;
    case AttributeRequirement::Energy: return points.en;
    // None and unknown values count as 0 points.
    default: return 0;
    }
}

bool AttributeRequirementPass(const AvatarData& avatar, const CardData& card)
{
    return GetAttributeRequirementValue(avatar, card.content.at->at) >= card.content.at->av;
}

bool LevelRequirementPass(const AvatarData& avatar, const CardData& card)
{
    return avatar.content.lv >= card.content.at->lr;
}

// All four demands must hold: attribute points, avatar level, card level and number of uses. A
// card that asks for no attribute skips the first, whatever its av says.
bool MeetsRequirements(const AvatarData& avatar, const CardData& card)
{
    const CardAttributeData& asks = *card.content.at;
    const bool hasAttribute =
        asks.ar == AttributeRequirement::None || GetAttributeRequirementValue(avatar, asks.ar) >= asks.av;
    const int level = card.cp ? card.cp->back() : card.content.lv;
    // Uses are counted for the tier in the card's own id. A card without a usage record has 0 uses
    // and passes only if none are asked for.
    const int uses = card.content.st ? card.content.st->Uses(GetTier(card.itemId)) : 0;
    return hasAttribute && LevelRequirementPass(avatar, card) && level >= asks.ml && uses >= asks.mu;
}

bool CanReplace(const RuleData& rules, const CardData& candidate, const CardData& card)
{
    const CardAttributeData& offered = *candidate.content.at;
    const CardAttributeData& held = *card.content.at;
    // The usual swap is for the same position and type; a shared Max group is the other way in.
    // Neither helps if the situations differ.
    const bool sameSlot = offered.ps == held.ps && offered.tp == held.tp;
    return offered.st == held.st && (sameSlot || SharesMaximum(rules, offered, held));
}

float GetXPPercent(const RuleData& rules, const CardData& card)
{
    const auto bounds = LevelBounds(rules, card);
    if (!bounds)
    {
        // No next level means no share to give, and -1 can't be mistaken for the 0 of a level just
        // begun.
        return -1;
    }
    // The xp is a running total, so the start of the level is taken off first. With bounds of 100
    // and 300, a card with 150 xp is at 50 / 200 = 0.25.
    return static_cast<float>(card.content.xp - bounds->first) / static_cast<float>(bounds->second - bounds->first);
}

// The total at which the next level begins, not the amount still to earn; 0 when there is no next
// level.
int GetXP(const RuleData& rules, const CardData& card)
{
    const auto bounds = LevelBounds(rules, card);
    return bounds ? bounds->second : 0;
}
}
