/*
 * Plays fights round by round by driving two sides through Bout and Clash, with every step merged
 * into both sides at once. SimulatedFight takes the cards and chance values from outside, and
 * after each round it either ends the fight or deals the next hands. FightAgainstComputer wraps
 * it: it picks the computer's card before each round, and records the player's card and chance
 * value after it. From untouched copies of the corners and that record, it has the fight replayed
 * and compares the two outcomes and what they earn.
 */
#include "support/SimulatedFight.hpp"

#include "fight/opponent/ComputerPlay.hpp"
#include "fight/replay/Bout.hpp"
#include "fight/rules/Clash.hpp"
#include "records/rules/CardRules.hpp"
#include "records/rules/Sides.hpp"
#include "server/fights/FightEarnings.hpp"

#include <fmt/format.h>

namespace Ferrowind::Testing
{
namespace
{
// A null card leaves `cd` empty, which is how a side reports that it played none.
MatchManagerModel Playing(const CardPtr& card)
{
    return {.cd = card ? std::optional(card->itemId) : std::nullopt};
}

bool WentForTheFinish(const MatchSide& side)
{
    return side.card && CardUtil::IsFinish(side.card->content.at->tp);
}
}

// Both sides are set up from the parameter `tables`, since the member of that name is declared
// after them and is not yet built. The opponent enters in the opposite position, and dealing waits
// until both are in.
SimulatedFight::SimulatedFight(const MatchTables& tables, Corner playerCorner, Corner opponentCorner,
                               Situation situation, Position position)
    : player(Bout::Enter(tables, std::move(playerCorner), situation, position)),
      opponent(Bout::Enter(tables, std::move(opponentCorner), situation, Opposite(position))),
      tables(tables)
{
    Bout::Deal(tables, player, opponent);
}

void SimulatedFight::PlayRound(const CardPtr& playerCard, const CardPtr& opponentCard, Random& random)
{
    // Both sides draw from the one Random, the player first, and only when a chance is played. A
    // round without one leaves the generator where it was.
    const ChanceValue byLot = [&](const MatchSide&) { return random.Value(); };
    PlayRound(playerCard, opponentCard, byLot, byLot);
}

std::optional<float> SimulatedFight::PlayRound(const CardPtr& playerCard, const CardPtr& opponentCard,
                                               const ChanceValue& playerValue, const ChanceValue& opponentValue)
{
    // The cards must be merged before the clash is resolved, as it works on the sides themselves.
    // The same Clash object later settles the chance.
    Bout::Merge(player, opponent, StateMatch::StartRound, Playing(playerCard), Playing(opponentCard));
    Clash clash(tables, player, opponent);
    std::optional<float> reached;
    if (clash.Resolve() == StateMatch::StartChance)
    {
        // Penalties that disqualify end the fight before its chance, which is played out all the same when either
        // side went for the finish.
        const auto disqualification = player.FindDisqualification(opponent);
        // `reached` is still empty on this way out, so the caller records no chance for the round.
        if (disqualification && !WentForTheFinish(player) && !WentForTheFinish(opponent))
        {
            // Each side finds the disqualification from its own view. Both must find one, or
            // value() throws.
            Bout::Merge(player, opponent, disqualification->state, disqualification->data,
                        opponent.FindDisqualification(player).value().data);
            return reached;
        }
        // The player's value is asked for before the opponent's. Swapping them would give each
        // side the other's draw when they share one Random.
        reached = playerValue(player);
        Bout::Merge(player, opponent, StateMatch::EndChance, {.cv = *reached}, {.cv = opponentValue(opponent)});
        clash.ResolveChance();
        // Found before the chance, the disqualification is merged after it, so a penalty still
        // closes the fight once the finish has been played out.
        if (disqualification)
        {
            Bout::Merge(player, opponent, disqualification->state, disqualification->data,
                        opponent.FindDisqualification(player).value().data);
            return reached;
        }
    }

    const int lastRound = tables.Game().maxRounds;
    // As with disqualification, both sides must see the end together. No new hands are dealt after
    // it.
    if (const auto end = player.FindEnd(opponent, lastRound))
    {
        Bout::Merge(player, opponent, end->state, end->data, opponent.FindEnd(player, lastRound).value().data);
        return reached;
    }
    Bout::Merge(player, opponent, StateMatch::EndRound, player.RoundReport(), opponent.RoundReport());
    Bout::Deal(tables, player, opponent);
    return reached;
}

namespace
{
// The avatar and cards are held by shared pointers, so copying the corner alone would let a fight
// change the originals. The avatar and each card must not be null.
FightCorner Copy(const FightCorner& corner)
{
    FightCorner copy{std::make_shared<AvatarData>(*corner.avatar), {}};
    for (const CardPtr& card : corner.deck)
    {
        copy.deck.push_back(std::make_shared<CardData>(*card));
    }
    return copy;
}
}

// `fight` is declared before `start`, so it copies the corners before they are moved from.
// Reordering those members would hand the fight emptied corners.
FightAgainstComputer::FightAgainstComputer(const MatchTables& tables, FightCorner playerCorner,
                                           FightCorner computerCorner, const FightDice& dice, TypeMatch type)
    : fight(tables, Copy(playerCorner), Copy(computerCorner)),
      tables(tables),
      start{.player = std::move(playerCorner),
            .computer = std::move(computerCorner),
            .type = type,
            .lastRound = tables.Game().maxRounds,
            .evenedOut = false},
      dice(dice)
{
    PickComputerCard();
}

void FightAgainstComputer::PickComputerCard()
{
    // The draw comes from the dice and the round number, not from the Random passed to PlayRound,
    // so the player's luck cannot shift the computer's choices.
    Random pick = dice.Pick(fight.opponent.model.rd);
    computerCard = ChooseComputerCard(fight.opponent.model, std::nullopt, pick);
}

void FightAgainstComputer::PlayRound(const CardPtr& playerCard, Random& random)
{
    const std::optional<float> reached = fight.PlayRound(
        playerCard, computerCard, [&](const MatchSide&) { return random.Value(); },
        [&](const MatchSide& computer) { return dice.ChanceValue(computer.model.rd); });
    // One entry a round, in the order played. Either half may be empty: no card, or no chance.
    played.push_back({playerCard ? std::optional(playerCard->itemId) : std::nullopt, reached});
    const MatchManagerModel& result = *fight.player.clashResult;
    // A won round with such a card adds to All whatever `sr` is; 0 also adds to X1 and 1 to X2,
    // while other values count in All alone.
    if (playerCard && playerCard->content.pm == 1 && result.wn)
    {
        ++premium.All;
        premium.X1 += result.sr == 0 ? 1 : 0;
        premium.X2 += result.sr == 1 ? 1 : 0;
    }
    // Must follow the round, so that the choice is made for the new hand and round number.
    PickComputerCard();
}

FightOutcome FightAgainstComputer::Outcome() const
{
    const MatchManagerModel& model = fight.player.model;
    // The round that ends the fight is not in the totals.
    const auto total = [&](int MatchManagerModel::* score) {
        // With 4 points in the totals and 2 from the final clash, an ended fight reports 6. While
        // the fight runs, the totals stand alone.
        return model.*score + (IsOver() ? (*fight.player.clashResult).*score : 0);
    };
    return {.result = model.rs,
            .end = model.st,
            .rounds = model.rd,
            .opponentLevel = fight.opponent.model.at->content.lv,
            .points = total(&MatchManagerModel::pt),
            .advantages = total(&MatchManagerModel::av),
            .penalties = total(&MatchManagerModel::pn),
            .premium = premium};
}

std::optional<FightOutcome> FightAgainstComputer::Replayed() const
{
    // Works on fresh copies, so `start` stays as it was and the replay can be asked for again.
    ComputerFightStart again = start;
    again.player = Copy(start.player);
    again.computer = Copy(start.computer);
    return ReplayComputerFight(tables, std::move(again), dice, played, false);
}

std::string FightAgainstComputer::Disagreement(const GameData& data) const
{
    const std::optional<FightOutcome> replayed = Replayed();
    if (!replayed)
    {
        return "the server could not play the report again";
    }
    const FightOutcome own = Outcome();
    const auto told = [](const FightOutcome& outcome) {
        return std::tuple(outcome.result, outcome.end, outcome.rounds, outcome.opponentLevel, outcome.points,
                          outcome.advantages, outcome.penalties, outcome.premium.All, outcome.premium.X1,
                          outcome.premium.X2);
    };
    // Both outcomes go through the same report and earnings, so a gap in score, experience or pay
    // comes from the outcomes.
    const auto earned = [&](const FightOutcome& outcome) {
        const Server::FightReport report{.type = start.type,
                                         .result = outcome.result,
                                         .end = outcome.end,
                                         .opponentLevel = outcome.opponentLevel,
                                         .premium = outcome.premium,
                                         .info = {outcome.rounds, outcome.penalties, outcome.advantages}};
        const Server::FightEarnings earnings(data, report);
        Server::FightExperience xp = earnings.Experience(start.player.avatar->content.lv, 1000, {});
        const FightPay pay = earnings.Pay();
        return std::tuple(earnings.Score(), xp.Total(), pay.check, pay.token, pay.pdd);
    };
    // The message spells out result, end, rounds and the three scores. Opponent level, premium
    // wins and pay take part in the comparison only.
    if (told(own) != told(*replayed) || earned(own) != earned(*replayed))
    {
        return fmt::format("played {} {} in {} rounds, {}/{}/{}; replayed {} {} in {} rounds, {}/{}/{}",
                           EnumName(own.result), EnumName(own.end), own.rounds, own.points, own.advantages,
                           own.penalties, EnumName(replayed->result), EnumName(replayed->end), replayed->rounds,
                           replayed->points, replayed->advantages, replayed->penalties);
    }
    return {};
}
}
