/*
 * Runs a whole fight against the computer and replays reported ones to find their outcome. A round
 * goes from `Play` through the clash to either `CloseRound` or a pending chance, which `Chance`
 * then settles. `CloseRound` ends the fight or adds up the scores and deals the next hands. `end`,
 * `awaitsChance` and `roundOpen` record where the fight stands and decide which calls are
 * accepted. The replay functions feed reported rounds through these same methods and return
 * nothing when the report does not fit the fight.
 */
#include "fight/replay/ComputerFight.hpp"

#include "fight/opponent/ComputerPlay.hpp"
#include "fight/opponent/LessonRounds.hpp"
#include "fight/opponent/LessonScript.hpp"
#include "fight/replay/Bout.hpp"
#include "fight/rules/AttributeFlush.hpp"
#include "fight/rules/Clash.hpp"
#include "records/rules/CardRules.hpp"
#include "records/rules/Sides.hpp"

#include <cmath>

namespace Ferrowind
{
namespace
{
bool WentForTheFinish(const MatchSide& side)
{
    return side.card && CardUtil::IsFinish(side.card->content.at->tp);
}

/// What the computer says at the end that the player's side has found, as `MatchManagerAI` answers it.
MatchManagerModel Answer(const MatchManagerSyncModel& end)
{
    // The flag is turned round for the other side: if the player's message has `fz` true, the
    // computer's has it false.
    switch (end.state)
    {
    case StateMatch::EndFinalized: return {.fz = !end.data.fz};
    case StateMatch::EndDisqualified: return {.df = !end.data.df};
    default: return {};
    }
}
}

// The computer stands in the opposite position. Moving the corners out of `start` leaves its other
// fields readable. The first hands are dealt here, so a new fight is ready for `Play`.
ComputerFight::ComputerFight(const MatchTables& tables, ComputerFightStart start, FightDice dice)
    : player(Bout::Enter(tables, std::move(start.player), start.situation, start.position)),
      computer(Bout::Enter(tables, std::move(start.computer), start.situation, Opposite(start.position))),
      tables(tables),
      lesson(start.lesson),
      lastRound(start.lastRound),
      dice(dice)
{
    if (start.evenedOut)
    {
        FlushAttributes(*tables.rules.avatarRules, *player.model.at, *computer.model.at);
        FlushAttributes(*tables.rules.avatarRules, *computer.model.at, *player.model.at);
    }
    Deal();
}

// No card id means that the player plays nothing, which is allowed. An id that is not in the hand
// is refused, and a refused call changes nothing.
bool ComputerFight::Play(const std::optional<std::string>& cardId)
{
    if (end || awaitsChance || (cardId && !CardUtil::Find(player.model.cs, *cardId)))
    {
        return false;
    }
    // The dice are asked by round number, so the pick in a replay does not depend on how many
    // draws were made before.
    Random pickDice = dice.Pick(computer.model.rd);
    const CardPtr pick = ChooseComputerCard(computer.model, lesson, pickDice);
    return Play(cardId, pick ? std::optional(pick->itemId) : std::nullopt);
}

// Takes both cards as given and does not check them against the hands; the overload above does so
// for the player's.
bool ComputerFight::Play(const std::optional<std::string>& cardId, const std::optional<std::string>& otherCardId)
{
    if (end || awaitsChance)
    {
        return false;
    }
    Merge(StateMatch::StartRound, {.cd = cardId}, {.cd = otherCardId});

    Clash clash(tables, player, computer);
    const StateMatch next = clash.Resolve();
    Merge(StateMatch::EndResolution, {.et = next}, {.et = next});
    CountRound();
    // From now until `EndRound` is merged, this round's scores are missing from the models'
    // totals, and `Outcome` has to add them.
    roundOpen = true;
    const MatchManagerModel& own = *player.clashResult;
    const MatchManagerModel& other = *computer.clashResult;
    const bool bothPlayed = own.hc && other.hc;
    tally.shown.push_back({.bothPlayed = bothPlayed,
                           .clash = bothPlayed && own.rr != ResolutionMatch::Draw,
                           .skipPenalty = own.np || other.np,
                           .defensePenalty = own.dp || other.dp});

    // Before a chance is played, only a disqualification ends the fight; after it, or without one, any end.
    const bool hasChance = next == StateMatch::StartChance;
    if (!hasChance)
    {
        CloseRound();
        return true;
    }
    // If either side went for the finish, the chance is still played after the disqualification.
    // The fight is then over and waiting for a chance at the same time.
    if (const auto disqualification = player.FindDisqualification(computer))
    {
        Finish(*disqualification);
        if (!WentForTheFinish(player) && !WentForTheFinish(computer))
        {
            return true;
        }
    }
    // Counted when the chance opens, so one that is cut short by giving up counts too.
    ++tally.chances;
    awaitsChance = true;
    return true;
}

bool ComputerFight::Chance(float value)
{
    // The slider never scores more than at the heart of its zone.
    if (!awaitsChance || !std::isfinite(value) || value > 1)
    {
        return false;
    }
    // Like the pick, the computer's value depends on the round number.
    return Chance(value, dice.ChanceValue(computer.model.rd));
}

// The slider values must be merged before the chance is resolved.
bool ComputerFight::Chance(float value, float otherValue)
{
    if (!awaitsChance)
    {
        return false;
    }
    awaitsChance = false;
    // There is a last entry, because only `Play` opens a chance and it adds the entry first.
    tally.shown.back().chance = true;
    Merge(StateMatch::StartChance, {}, {});
    Merge(StateMatch::EndChance, {.cv = value}, {.cv = otherValue});
    Clash(tables, player, computer).ResolveChance();
    // A disqualification may already have ended the fight in `Play`; then no further end is sought
    // and no hands are dealt.
    if (!end)
    {
        CloseRound();
    }
    return true;
}

void ComputerFight::Surrender()
{
    Concede(StateMatch::EndSurrender, true);
}

// Gives up for one side and tells each whether it was the one. A pending chance lapses. A fight
// that already has an end keeps it.
void ComputerFight::Concede(StateMatch how, bool byPlayer)
{
    if (!end)
    {
        awaitsChance = false;
        player.Conclude(how, byPlayer);
        computer.Conclude(how, !byPlayer);
        end = how;
    }
}

// Can be asked at any time; while the fight is still going on, `end` has its default value.
FightOutcome ComputerFight::Outcome() const
{
    FightOutcome outcome = tally;
    outcome.result = player.model.rs;
    outcome.end = end.value_or(StateMatch{});
    outcome.rounds = player.model.rd;
    outcome.opponentLevel = computer.model.at->content.lv;
    // The last round's scores are not yet in the totals.
    const auto total = [&](int MatchManagerModel::* score) {
        // If the model holds 2 points and the open round brought 3, the total is 5. Once the round
        // has been merged, its result no longer counts separately.
        return player.model.*score + (roundOpen ? (*player.clashResult).*score : 0);
    };
    outcome.points = total(&MatchManagerModel::pt);
    outcome.advantages = total(&MatchManagerModel::av);
    outcome.penalties = total(&MatchManagerModel::pn);
    return outcome;
}

void ComputerFight::Deal()
{
    Bout::Deal(tables, player, computer);
}

void ComputerFight::Merge(StateMatch state, MatchManagerModel playerData, MatchManagerModel computerData)
{
    Bout::Merge(player, computer, state, std::move(playerData), std::move(computerData));
}

// When the fight ends here, the round is never merged and stays open, so `Outcome` still adds its
// scores. Otherwise the reports are merged before the next hands are dealt.
void ComputerFight::CloseRound()
{
    if (const auto found = player.FindEnd(computer, lastRound))
    {
        Finish(*found);
        return;
    }
    Merge(StateMatch::EndRound, player.RoundReport(), computer.RoundReport());
    roundOpen = false;
    Deal();
}

void ComputerFight::Finish(const MatchManagerSyncModel& message)
{
    // The first end stands.
    if (end)
    {
        return;
    }
    Merge(message.state, message.data, Answer(message));
    end = message.state;
    // The scene shows no clash when the penalties end the fight and nobody went for the finish.
    if (message.state == StateMatch::EndDisqualified && !tally.shown.empty() && !tally.shown.back().chance &&
        !WentForTheFinish(player) && !WentForTheFinish(computer))
    {
        tally.shown.back().endedByPenalties = true;
    }
}

// Must run once per round, after the clash. Each card the player plays is listed, won or lost.
void ComputerFight::CountRound()
{
    const MatchManagerModel& result = *player.clashResult;
    if (player.card)
    {
        tally.cards.push_back(player.card->itemId);
    }
    // Premium cards count only in rounds the player won. `All` rises each time, and X1 or X2 only
    // when `sr` is 0 or 1.
    if (player.card && player.card->content.pm == 1 && result.wn)
    {
        ++tally.premium.All;
        tally.premium.X1 += result.sr == 0 ? 1 : 0;
        tally.premium.X2 += result.sr == 1 ? 1 : 0;
    }
}

// Gives the fight as it stands after the last round, which need not be its end; the callers decide
// whether that is enough. With no rounds it is a fight whose first hands are dealt.
std::optional<ComputerFight> PlayReported(const MatchTables& tables, ComputerFightStart start, const FightDice& dice,
                                          const std::vector<PlayedRound>& rounds, bool surrendered)
{
    std::optional<ComputerFight> fight(std::in_place, tables, std::move(start), dice);
    for (std::size_t index = 0; index < rounds.size(); ++index)
    {
        const PlayedRound& round = rounds[index];
        const bool isLast = index + 1 == rounds.size();
        if (!fight->Play(round.cd))
        {
            return std::nullopt;
        }
        // A fight that stops in a chance was given up while the slider ran, or was lost to penalties before it.
        const bool chanceCut = fight->AwaitsChance() && !round.cv && isLast && (surrendered || fight->IsOver());
        // A slider value must be there exactly when a chance is open. If the last round opens one
        // without a value, the report holds only if the player surrendered or the fight is already
        // over; in an earlier round it is refused.
        if (fight->AwaitsChance() != round.cv.has_value() && !chanceCut)
        {
            return std::nullopt;
        }
        if (round.cv && !fight->Chance(*round.cv))
        {
            return std::nullopt;
        }
        // Rounds reported after the end make the whole report invalid.
        if (fight->IsOver() && !isLast)
        {
            return std::nullopt;
        }
    }
    if (surrendered)
    {
        fight->Surrender();
    }
    return fight;
}

std::optional<FightOutcome> ReplayComputerFight(const MatchTables& tables, ComputerFightStart start,
                                                const FightDice& dice, const std::vector<PlayedRound>& rounds,
                                                bool surrendered)
{
    const std::optional<ComputerFight> fight = PlayReported(tables, std::move(start), dice, rounds, surrendered);
    // A report that stops in mid-fight without a surrender has no outcome.
    if (!fight || !fight->IsOver())
    {
        return std::nullopt;
    }
    return fight->Outcome();
}

// Builds both corners anew from the dice, so the same dice and tables have to give the same
// avatars and decks.
ComputerFightStart LessonFightStart(const MatchTables& tables, Tutorial lesson, const FightDice& dice)
{
    const auto corner = [&](bool local) {
        // Each corner has dice of its own, so the draws for one do not shift those of the other.
        // The script keeps using this `Random`, which therefore has to outlive it.
        Random random = dice.Lesson(local);
        LessonScript script(tables, random, lesson);
        // The avatar comes before the deck: both draw from the same dice, and the cards are chosen
        // to suit the avatar.
        AvatarPtr avatar = script.Avatar(local, 0);
        CardList deck = script.Deck(local, *avatar);
        return FightCorner{std::move(avatar), std::move(deck)};
    };
    const auto [situation, position] = LessonStart(lesson);
    return {.player = corner(true),
            .computer = corner(false),
            .type = TypeMatch::PVT,
            .lesson = lesson,
            .situation = situation,
            .position = position,
            .lastRound = tables.Game().maxRounds,
            .evenedOut = false};
}

// Unlike an ordinary fight, a lesson may count as done while the fight is still open. After
// LearnFirst's rounds a player in OpenGuard is accepted, since that round has no card to play; one
// in ClosedGuard is not.
std::optional<FightOutcome> ReplayLesson(const MatchTables& tables, Tutorial lesson, const FightDice& dice,
                                         const std::vector<PlayedRound>& rounds)
{
    const std::optional<ComputerFight> fight =
        PlayReported(tables, LessonFightStart(tables, lesson, dice), dice, rounds, false);
    if (!fight)
    {
        return std::nullopt;
    }
    // Every FirstHand round in the table ends with a card to play, so a report without rounds does
    // not complete a lesson unless the fight is over.
    const auto moment = rounds.empty() ? LessonRound::Moment::FirstHand : LessonRound::Moment::LaterHand;
    if (!fight->IsOver() && !LessonCloses(lesson, moment, fight->player.model.sn, fight->player.model.ps))
    {
        return std::nullopt;
    }
    return fight->Outcome();
}
}
