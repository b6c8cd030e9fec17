// Plays seeded fights of generated avatars against the computer and reports on the balance of the cards and rules.
// It fails when a figure leaves its range, so run it after changing anything in content/cards or content/rules.
// Each fight is also reported to the server's replay, which must come to the same outcome, score and pay.

#include "fight/opponent/ComputerPlay.hpp"
#include "fight/opponent/OpponentBuilder.hpp"
#include "records/rules/CardRules.hpp"
#include "records/rules/ClashFormulas.hpp"
#include "support/SimulatedFight.hpp"
#include "testing/ShippedData.hpp"

#include <ranges>

namespace Ferrowind
{
namespace
{
constexpr int levels[] = {1, 5, 12, 20, 30};
// For each level and each way of choosing: five levels give 10,000 fights to the even tally and
// 10,000 to the skilled one.
constexpr int fightsALevel = 2000;

/// What a player reads off a card's face: its build, and its cells against the categories in the other hand.
float Appeal(const MatchTables& tables, const CardData& card, const MatchManagerModel& own, const CardList& otherHand)
{
    const RuleGameClashData& rules = tables.ClashRules();
    const auto cells = CardUtil::GetResolutionTable(tables.rules, card);
    float lean = 0;
    for (const CardPtr& other : otherHand)
    {
        const Resolution cell = cells.at(*CardUtil::GetCategory(other->content.at->tp));
        // Adds 1 for a win, takes 1 away for a loss, and leaves the sum alone for anything else.
        lean += static_cast<float>((cell == Resolution::Win) - (cell == Resolution::Lose));
    }
    const float build = ClashUtil::LevelBonus(rules, card.content.lv) +
                        ClashUtil::Attack(rules, *card.content.at, own.at->content.at, tables.BaseAttributes(*own.at));
    // The build is scaled by the average lean. With a multiplier of 1.5 and four cards opposite,
    // three wins and a loss give a lean of 2 and a factor of 1 + 0.5 * 2 / 4 = 1.25. The other
    // hand must not be empty, which the loop in Fight makes sure of.
    return build * (1 + (rules.attributeWinMultiplier - 1) * lean / static_cast<float>(otherHand.size()));
}

/// Takes the most appealing card, and knows that defending twice running is enough.
CardPtr ChooseThoughtfully(const MatchTables& tables, const MatchSide& own, const MatchSide& other)
{
    // At this point the side still holds its card of the round before. Without one, no defence
    // counts as a repeat.
    const bool hasDefended = own.card && CardUtil::IsDefense(own.card->content.at->tp);
    // The hand must not be empty. Among equals the first card wins, so a hand of nothing but
    // repeated defences still yields a card.
    return std::ranges::max(own.model.cs, {}, [&](const CardPtr& card) {
        const bool stalls = hasDefended && CardUtil::IsDefense(card->content.at->tp);
        return stalls ? 0 : Appeal(tables, *card, own.model, other.model.cs);
    });
}

// Counts for many fights, with results seen from the first side. The shares look up maps with [],
// which adds a zero for a key not met yet, so they cannot be const and the tallies are passed
// around as mutable.
struct Tally
{
    int fights = 0;
    int rounds = 0;
    int stalled = 0;
    std::map<ResolutionMatch, int> results;
    std::map<StateMatch, int> ends;
    std::map<Situation, int> situations;
    std::set<std::string> played;
    int replayed = 0;
    std::vector<std::string> disagreements;

    // Draws are left out of the whole: 950 wins in 2,000 fights with 100 draws are 950 of 1,900,
    // or 50%.
    double WinShare() { return Percent(results[ResolutionMatch::Win], fights - results[ResolutionMatch::Draw]); }
    double EndShare(StateMatch end) { return Percent(ends[end], fights); }
    static double Percent(int part, int whole) { return 100.0 * part / whole; }
};

// Plays one fight and enters it in both tallies, the overall one and the level's. Only the first
// side can be thoughtful; the second always plays the computer's card.
void Fight(const GameData& data, const MatchTables& tables, int level, bool thoughtful, Random& random,
           std::array<Tally*, 2> tallies)
{
    OpponentBuilder builder(tables, random);
    const auto corner = [&] {
        const AvatarPtr avatar = builder.RandomAvatar(level);
        return FightCorner{avatar, builder.Deck(*avatar, true)};
    };
    // Drawn in a statement of its own, because the order in which arguments are evaluated is not
    // fixed. This way the shared generator always serves the player, then the dice, then the
    // opponent, and a seed repeats the same fights.
    FightCorner playerCorner = corner();
    const FightDice dice(random.Next() & FightDice::mostSeed);
    Testing::FightAgainstComputer played(tables, std::move(playerCorner), corner(), dice);
    const Testing::SimulatedFight& fight = played.fight;

    const MatchManagerModel& player = fight.player.model;
    const MatchManagerModel& opponent = fight.opponent.model;
    // Stops a fight that has run out of cards or rounds without being decided. It then counts as
    // stalled instead of looping on or choosing from an empty hand.
    const auto canGoOn = [&] {
        return !player.cs.empty() && !opponent.cs.empty() && player.rd <= tables.Game().maxRounds;
    };
    while (!fight.IsOver() && canGoOn())
    {
        const CardPtr own = thoughtful ? ChooseThoughtfully(tables, fight.player, fight.opponent)
                                       : ChooseComputerCard(player, {}, random);
        const CardPtr other = played.ComputerCard();
        for (Tally* tally : tallies)
        {
            ++tally->rounds;
            // Taken before the round is played, so it is the situation in which the cards were
            // chosen.
            ++tally->situations[player.sn];
            if (other)
            {
                tally->played.insert(other->itemId);
            }
        }
        played.PlayRound(own, random);
    }
    // Empty means agreement. A stalled fight is not replayed and also gives an empty text, but it
    // is missing from the replayed count, which Judge checks against all fights.
    const std::string disagreement = fight.IsOver() ? played.Disagreement(data) : std::string();
    for (Tally* tally : tallies)
    {
        ++tally->fights;
        tally->replayed += fight.IsOver() ? 1 : 0;
        if (!disagreement.empty())
        {
            tally->disagreements.push_back(disagreement);
        }
        tally->stalled += fight.IsOver() ? 0 : 1;
        ++tally->results[player.rs];
        ++tally->ends[player.st];
    }
}

void PrintRow(const std::string& name, Tally& even, Tally& skilled)
{
    // The widths match the heading that main prints. The first side's wins are a share of decided
    // fights, the thoughtful player's a share of all, draws included.
    fmt::print("{:>5} {:7} {:7.1f} {:10.1f} {:7.1f} {:12.1f} {:14.1f} {:15.1f}\n", name, even.fights,
               static_cast<double>(even.rounds) / even.fights, even.WinShare(),
               Tally::Percent(even.results[ResolutionMatch::Draw], even.fights),
               even.EndShare(StateMatch::EndFinalized), even.EndShare(StateMatch::EndDisqualified),
               Tally::Percent(skilled.results[ResolutionMatch::Win], skilled.fights));
}

bool Report(const std::string& what, double value, double least, double most)
{
    // Both bounds belong to the range. A share of nothing, 0 / 0, is not a number and fails both
    // comparisons, so it is reported as out of range.
    const bool holds = value >= least && value <= most;
    fmt::print("{:34} {:7.1f}   {} to {}{}\n", what, value, least, most, holds ? "" : "   OUT OF RANGE");
    return holds;
}

bool Judge(const GameData& data, Tally& even, Tally& skilled)
{
    const auto cards = static_cast<double>(data.cards.size());
    bool good = Report("stalled fights", even.stalled + skilled.stalled, 0, 0);
    // With &= the report on the right is always run, so every figure is printed even after one has
    // failed; && would skip the rest.
    good &= Report("fights that the server played again", even.replayed + skilled.replayed,
                   even.fights + skilled.fights, even.fights + skilled.fights);
    good &= Report("of them, to another outcome or pay",
                   static_cast<double>(even.disagreements.size() + skilled.disagreements.size()), 0, 0);
    for (const Tally* tally : {&even, &skilled})
    {
        for (const std::string& disagreement : tally->disagreements | std::views::take(5))
        {
            fmt::print("    {}\n", disagreement);
        }
    }
    good &= Report("first side's wins, % of decided", even.WinShare(), 47, 53);
    good &= Report("submissions, %", even.EndShare(StateMatch::EndFinalized), 20, 45);
    good &= Report("disqualifications, %", even.EndShare(StateMatch::EndDisqualified), 0, 5);
    good &= Report("thoughtful player's wins, %", Tally::Percent(skilled.results[ResolutionMatch::Win], skilled.fights),
                   60, 100);
    // Only the second side's cards in the even fights are counted, and each card in the data must
    // have turned up at least once.
    good &= Report("cards played, counting each tier", static_cast<double>(even.played.size()), cards, cards);
    for (const auto& [situation, hands] : data.rules.cardHandRules->rules)
    {
        // A situation that never came up is looked up as 0 and so misses the least of 2%.
        good &= Report(fmt::format("rounds in {}, %", EnumName(situation)),
                       Tally::Percent(even.situations[situation], even.rounds), 2, 100);
    }
    return good;
}
}
}

int main()
{
    using namespace Ferrowind;
    const GameData data = Testing::LoadShippedData();
    const MatchTables tables = Testing::TablesOf(data);
    // One generator with a fixed seed serves all the fights in turn, so a run can be repeated
    // exactly, but one more draw anywhere changes every fight after it.
    Random random(1);
    Tally even;
    Tally skilled;

    fmt::print("level  fights  rounds  1st side%  draws%  submission%  disqualified%  thoughtful won%\n");
    for (const int level : levels)
    {
        Tally evenAtLevel;
        Tally skilledAtLevel;
        for (int count = 0; count < fightsALevel; ++count)
        {
            Fight(data, tables, level, false, random, {&even, &evenAtLevel});
            Fight(data, tables, level, true, random, {&skilled, &skilledAtLevel});
        }
        PrintRow(std::to_string(level), evenAtLevel, skilledAtLevel);
    }
    PrintRow("all", even, skilled);
    fmt::print("\n");
    // The exit code carries the verdict, so a script can tell a failed balance without reading the
    // table.
    return Judge(data, even, skilled) ? 0 : 1;
}
