// Each card by itself, and each family's tiers.

#include "records/data/Checks.hpp"
#include "records/rules/CardRules.hpp"
#include "records/rules/ClashFormulas.hpp"

namespace Ferrowind::Checks
{
namespace
{
constexpr int cardCount = 174;
constexpr int energyFloor = 9;

// Standing and Fim are the two exceptions, so any situation added to the enum counts as ground
// here and falls under the side test in CheckRow.
bool IsGround(Situation situation)
{
    return situation != Situation::Standing && situation != Situation::Fim;
}

// Accepts 0 and 2 to 7; a score of 1, of 8 or below 0 is a fault.
bool IsSignalled(int points)
{
    return points == 0 || (points >= 2 && points <= 7);
}

// Checks one outcome row against the card it belongs to. A row whose `ns` is Fim passes through
// neither branch below, so its `np` and `na` are not looked at.
void CheckRow(const CardAttributeData& card, const CardResolutionData& row, const Subject& subject)
{
    subject.Must(IsSignalled(row.ga) && IsSignalled(row.ap), "score only what the referee can signal");
    subject.Must(row.ch == 0 || row.ns != Situation::Fim, "name a real situation in a row with a chance");
    if (row.ns == Situation::Standing)
    {
        // No row can give a fighter the position `All` back.
        subject.Must(card.st == Situation::Standing && row.np == Position::All && row.na == Position::All,
                     "not lead from the ground to Standing");
    }
    else if (IsGround(row.ns))
    {
        // `All` in a row means that the fighter stays where the card had him. Take a card at Top
        // whose row sets `np` to Bottom and leaves `na` at All: the loser stays at Bottom too, so
        // both would share a side and the row is reported. If `ps` and `np` are both All, no side
        // is known, which is a fault as well.
        const Position winner = row.np == Position::All ? card.ps : row.np;
        const Position loser = row.na == Position::All ? Opposite(card.ps) : row.na;
        subject.Must(winner != Position::All && loser == Opposite(winner), "leave the fighters on opposite sides");
    }
}

// Reads `at` without a null test, so CheckCards must have tested it first. The demands do not
// depend on each other, and one card can add several faults.
void CheckCard(const GameData& data, const CardData& card, const Subject& subject)
{
    const CardAttributeData& at = *card.content.at;
    const int tier = CardUtil::GetTier(card.itemId);
    // With the display name "12" and tier 3, both ids must read "12_T3".
    subject.Must(card.itemId == fmt::format("{}_T{}", card.displayName, tier) && card.content.id == card.itemId &&
                     tier >= 0 && tier < CardStatisticData::tierCount,
                 "have its number and a tier from 0 to 6 as its ids");
    subject.Must(card.content.lv == 1 && card.content.xp == 0 && card.itemInstanceId.empty(), "be new and unowned");
    subject.Must(RuleUtil::FindHandRule(data.rules, at.st, at.ps, at.tp) != nullptr, "have a hand rule");
    subject.Must(at.fl == 4 || at.tc == 4 || at.sg == 4, "give one attribute the weight 4");
    // An `av` of 0 asks for no attribute, so `ar` matters only when `av` is above 0.
    subject.Must(at.av == 0 || at.ar == at.at, "require the attribute that colours it");
    // A card with `lr` 1 passes only at tier 0 and with `av` 0; `lr` 1 with `av` 5 is a fault even
    // at tier 0.
    subject.Must(at.lr > 1 || (at.av == 0 && tier == 0), "ask for level 2 or more, or be a plain tier 0");
    subject.Must(at.av <= RuleUtil::MaxAttribute(data.rules, 30) && at.lr <= 30, "be within an avatar's reach");

    const char* currency = card.content.pm == 1 && tier == 0 ? CurrencyCode::token : CurrencyCode::pdd;
    // The default of -1 makes a missing currency fail the same test as a negative price, while a
    // price of 0 passes. A size of 1 rules out a second currency beside the right one.
    subject.Must(card.virtualCurrencyPrices.size() == 1 && card.virtualCurrencyPrices.ValueOr(currency, -1) >= 0,
                 fmt::format("have one price, in {}", currency));

    // The number of success ratios sets the number of rows, so adding a ratio to the rules means
    // adding a row to every card.
    subject.Must(card.content.rs.size() == data.rules.gameRules->clash.successRatios.size(), "have a row a grade");
    for (const CardResolutionData& row : card.content.rs)
    {
        CheckRow(at, row, subject);
    }
}

// Expects at least one tier, and relies on the order in which the group lists them.
void CheckFamily(const CardGroup& tiers, const Subject& subject)
{
    const CardData& base = *tiers.front();
    subject.Must(base.content.at->mu == 0 && base.content.at->ml <= 1, "start with a tier that needs no practice");
    for (std::size_t index = 1; index < tiers.size(); ++index)
    {
        const CardData& tier = *tiers[index];
        // Compares each tier with the one before it: T1, T2, T3 passes, while T0, T2 fails at T2.
        subject.Must(CardUtil::GetTier(tier.itemId) == CardUtil::GetTier(tiers[index - 1]->itemId) + 1,
                     "list its tiers in order, without gaps");
        subject.Must(Slot::Of(tier) == Slot::Of(base), "keep its tiers in one slot");
    }
}

/// Energy has no floor, and a negative performance would turn the clash upside down.
void CheckFatigue(const GameData& data, const Subject& subject)
{
    const RuleGameData& game = *data.rules.gameRules;
    float cost = 0;
    float drain = 0;
    for (const CardPtr& card : data.cards)
    {
        // The two maxima may come from different cards. The bound is then harsher than any single
        // card, which errs on the strict side.
        cost = std::max(cost, card->content.at->ec);
        drain = std::max(drain, card->content.at->ed);
    }
    const float worstRound = cost + drain + ClashUtil::ConsumedEnergyBase(game.clash, energyFloor);
    // The limit itself is already too much. If the worst round cost 10, with a nerf of 0.5 and 6
    // rounds, the product would be 30 and `startEnergy` would have to be above 30.
    subject.Must(game.factorNerf * worstRound * static_cast<float>(game.maxRounds) < game.clash.startEnergy,
                 "leave some performance after a whole fight of the most tiring cards");
}
}

void CheckCards(const GameData& data, std::vector<std::string>& faults)
{
    for (const CardPtr& card : data.cards)
    {
        const Subject subject(faults, "card " + card->itemId);
        if (!subject.Must(card->content.at != nullptr, "have attributes"))
        {
            // Leaves the function instead of skipping the card, because the family and fatigue
            // checks below read `at` of all cards without a test.
            return;
        }
        CheckCard(data, *card, subject);
    }

    std::set<std::string> numbers;
    for (const CardGroup& tiers : CardUtil::GetCardsGroup(data.cards))
    {
        CheckFamily(tiers, {faults, "card " + tiers.front()->displayName});
        numbers.insert(tiers.front()->displayName);
    }
    for (int number = 1; number <= cardCount; ++number)
    {
        // Names are compared as text, so a card must be called exactly "7" to count as number 7.
        Subject(faults, fmt::format("card {}", number)).Must(numbers.contains(std::to_string(number)), "exist");
    }
    CheckFatigue(data, {faults, "GameRules"});
}
}
