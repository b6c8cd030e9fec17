// The hand rules, the win/lose table and the starter hand.

#include "records/data/Checks.hpp"
#include "records/rules/CardRules.hpp"

namespace Ferrowind::Checks
{
namespace
{
using Hand = OrderedMap<CardType, RuleCardHandData>;

constexpr int smallestHand = 3;
constexpr int largestHand = 5;

// An empty or unknown type name counts as 0 cards, as does a type that the hand does not hold.
int CountOf(const Hand& hand, std::string_view typeName)
{
    const std::optional<CardType> type = ParseEnum<CardType>(typeName);
    return type ? hand.ValueOr(*type).count : 0;
}

// Walks the pool and not the starter list, so an id listed twice in the starter data still counts
// once.
int StarterCardsIn(const GameData& data, const CardList& pool)
{
    const auto isStarter = [&](const CardPtr& card) {
        return std::ranges::count(data.starter.cards, card->itemId) > 0;
    };
    return static_cast<int>(std::ranges::count_if(pool, isStarter));
}

// Checks one card type of a hand: the texts of its rule, and whether enough cards exist to deal
// it. `slot.type` must be in `hand`, since `at` is used to fetch the rule.
void CheckSlot(const GameData& data, const Slot& slot, const Hand& hand, const Subject& subject)
{
    const RuleCardHandData& rule = hand.at(slot.type);
    const CardList pool = BeginnersPool(data, slot);
    subject.Must(rule.max.empty() || ParseEnum<CardType>(rule.max), "name a card type as its max");
    subject.Must(rule.destroy.empty() || rule.destroy == "OnPlay" || ParseEnum<CardType>(rule.destroy),
                 "name a card type or OnPlay as its destroy");
    // A `repeat` of 0 sets no limit. Otherwise it must be above the count of the type named by
    // `max`: if that type has 3 cards, 3 fails and 4 passes. With an empty `max` the count is 0,
    // so any positive `repeat` passes.
    subject.Must(rule.repeat == 0 || rule.repeat > CountOf(hand, rule.max), "leave its cards a use");
    subject.Must(rule.count > 0 && std::ssize(pool) >= rule.count, "have enough cards for a beginner");
    // The match is exact. For a count of 2, a third starter card in this slot is as much a fault
    // as a missing second one.
    subject.Must(StarterCardsIn(data, pool) == rule.count, "be filled by the starter hand");
}

void CheckClash(const GameData& data, const Slot& own, CardType other, const Subject& subject)
{
    // Goes from situation to first type to second type and gives null as soon as one level is
    // absent, so a gap in the table becomes a fault and not a crash.
    const auto cell = [&](CardType first, CardType second) -> const Resolution* {
        const auto* table = data.rules.winLoseRules->rules.Find(own.situation);
        const auto* row = table ? table->Find(first) : nullptr;
        return row ? row->Find(second) : nullptr;
    };
    const Resolution* there = cell(own.type, other);
    const Resolution* back = cell(other, own.type);
    // A missing way back is not reported here. CheckHand also runs for the opposite side, where
    // that same cell is the way there and gets its own fault.
    if (subject.Must(there != nullptr, fmt::format("say how it meets {}", EnumName(other))) && back)
    {
        // Each game of an online fight reads its own direction, and the two must agree.
        subject.Must(*back == Mirrored(*there), fmt::format("mirror what {} says of it", EnumName(other)));
    }
}

// Checks one side's hand slot by slot, then as a whole. A hand that the rules lack comes back
// empty, skips the loop and fails on its size of 0.
void CheckHand(const GameData& data, Situation situation, Position position, std::vector<std::string>& faults)
{
    const RuleCardsHandData hands = data.rules.cardHandRules->rules.ValueOr(situation);
    const Hand hand = hands.rules.ValueOr(position);
    int size = 0;
    bool lasts = false;
    bool attacks = false;
    for (const auto& [type, rule] : hand)
    {
        const Slot slot{situation, position, type};
        CheckSlot(data, slot, hand, {faults, "CardHandRules: " + slot.Name()});
        // Pairs this type with each type the opposite side may hold, as those are the clashes that
        // can occur.
        for (const auto& [other, otherRule] : hands.rules.ValueOr(Opposite(position)))
        {
            CheckClash(data, slot, other, {faults, "WinLoseRules: " + slot.Name()});
        }
        size += rule.count;
        // One type with an empty `destroy` is enough for the whole hand to last, and one type that
        // is no defence is enough for it to attack.
        lasts = lasts || rule.destroy.empty();
        attacks = attacks || !CardUtil::IsDefense(type);
    }

    const Subject subject(faults, fmt::format("CardHandRules: {}/{}", EnumName(situation), EnumName(position)));
    subject.Must(size >= smallestHand && size <= largestHand, "hold 3 to 5 cards");
    subject.Must(lasts && attacks, "hold a card that is never destroyed and one that is no defence");
}

/// Any other shape of group can leave the computer without cards.
void CheckGroup(const RuleCardsHandData& hands, const std::vector<RuleCardHandRulesMaxData>& group,
                const Subject& subject)
{
    // The size is tested first, as both entries are read by index here and below.
    if (!subject.Must(group.size() == 2 && group[0].position == group[1].position, "be two types of one position"))
    {
        return;
    }
    const Hand hand = hands.rules.ValueOr(group[0].position);
    const Hand other = hands.rules.ValueOr(Opposite(group[0].position));
    // A type that the hand lacks counts as 0, so a group that names one held type and one absent
    // type fails.
    subject.Must(hand.ValueOr(group[0].type).count == hand.ValueOr(group[1].type).count, "have equal counts");
    // Under `All` both fighters share one hand, so the other side would hold the same types; the
    // test applies only to Top and Bottom.
    subject.Must(group[0].position == Position::All ||
                     !(other.contains(group[0].type) || other.contains(group[1].type)),
                 "not name a type that the other side holds");
}
}

void CheckHands(const GameData& data, std::vector<std::string>& faults)
{
    // Standing has a single hand under `All`, the ground situations have one for Top and one for
    // Bottom, and Fim has none.
    CheckHand(data, Situation::Standing, Position::All, faults);
    for (const Situation situation : EnumValues<Situation>())
    {
        if (situation != Situation::Standing && situation != Situation::Fim)
        {
            CheckHand(data, situation, Position::Top, faults);
            CheckHand(data, situation, Position::Bottom, faults);
        }
    }
    for (const auto& [situation, hands] : data.rules.cardHandRules->rules)
    {
        for (const auto& group : hands.max)
        {
            CheckGroup(hands, group, {faults, fmt::format("CardHandRules: a Max group of {}", EnumName(situation))});
        }
    }
    for (const std::string& id : data.starter.cards)
    {
        const auto card = data.FindCard(id);
        // An unknown id gives null, so the pointer is tested first. The level limit is the one
        // BeginnersPool uses; a card above it would never count towards filling a slot.
        Subject(faults, "starter card " + id).Must(card && card->content.at->lr <= 1, "be a beginner's card");
    }
}
}
