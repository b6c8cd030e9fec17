#pragma once

#include "fight/Pacing.hpp"
#include "fight/opponent/ComputerCorner.hpp"
#include "fight/rules/MatchSide.hpp"
#include "records/FightReport.hpp"
#include "records/Tutorial.hpp"

namespace Ferrowind
{
/// How a fight against the computer begins.
struct ComputerFightStart
{
    FightCorner player;
    FightCorner computer;
    TypeMatch type{};
    std::optional<Tutorial> lesson; ///< The computer then follows the lesson's script.
    Situation situation = Situation::Standing;
    Position position = Position::All; ///< The player's.
    int lastRound = 0;
    /// Whether each side's attributes are evened out against the other's first, as the lobby does.
    bool evenedOut = true;
};

/// What a fight came to for the player.
struct FightOutcome
{
    ResolutionMatch result = ResolutionMatch::None;
    StateMatch end{};
    int rounds = 0; ///< The rounds that were dealt, the last one included.
    int opponentLevel = 0;
    int points = 0;
    int advantages = 0;
    int penalties = 0;
    PremiumWins premium;
    int chances = 0;                       ///< The rounds that opened the chance.
    std::vector<std::string> cards;        ///< The player's cards, one for each round in which one was played.
    std::vector<Pacing::ShownRound> shown; ///< What each round showed, to know how long it took at least.

    JSON_FIELDS(result, end, rounds, opponentLevel, points, advantages, penalties, premium, chances, cards, shown)
};

/// A fight against the computer under the very rules, messages and dice of the game, with the player's cards given
/// round by round. The server plays a reported fight again with it.
class ComputerFight
{
public:
    ComputerFight(const MatchTables& tables, ComputerFightStart start, FightDice dice);

    /// The player's hand in the round in play.
    const CardList& Hand() const { return player.model.cs; }
    bool IsOver() const { return end.has_value(); }
    /// After `Play`, the round waits for the value that the player reaches in the chance.
    bool AwaitsChance() const { return awaitsChance; }
    /// What each round that has been played showed, so far.
    std::span<const Pacing::ShownRound> Shown() const { return tally.shown; }

    /// Plays a card of the hand, or none. False, changing nothing, when the card is not in the hand or the fight is
    /// not waiting for one.
    bool Play(const std::optional<std::string>& cardId);
    /// False, changing nothing, when no chance is open or the value cannot be reached.
    bool Chance(float value);
    /// The player gives up at any point of a round.
    void Surrender();

    // Between two players the other side's card and value are given as its game sent them, and a card that is not in
    // a hand counts as none, as it does on the screen of the other game.
    /// False, changing nothing, when the fight is not waiting for cards.
    bool Play(const std::optional<std::string>& cardId, const std::optional<std::string>& otherCardId);
    /// False, changing nothing, when no chance is open.
    bool Chance(float value, float otherValue);
    /// Ends the fight, unless it has ended already, lost by the player or by the other side.
    void Concede(StateMatch end, bool byPlayer);

    FightOutcome Outcome() const;

    MatchSide player;
    MatchSide computer;

private:
    void Deal();
    void Merge(StateMatch state, MatchManagerModel playerData, MatchManagerModel computerData);
    /// Once the round's last resolution is known: ends the fight or deals the next hand.
    void CloseRound();
    void Finish(const MatchManagerSyncModel& message);
    void CountRound();

    MatchTables tables;
    std::optional<Tutorial> lesson;
    int lastRound;
    FightDice dice;
    std::optional<StateMatch> end;
    bool awaitsChance = false;
    bool roundOpen = false; ///< A round has been resolved whose scores are not yet in the totals.
    FightOutcome tally;
};

/// Plays the rounds that the game reported: each round's card, and the values that the player reached in the chances.
/// Nothing when they cannot have been played; the fight may still be going on.
std::optional<ComputerFight> PlayReported(const MatchTables& tables, ComputerFightStart start, const FightDice& dice,
                                          const std::vector<PlayedRound>& rounds, bool surrendered);

/// The same for a whole fight: nothing either when the rounds leave it unfinished without a surrender.
std::optional<FightOutcome> ReplayComputerFight(const MatchTables& tables, ComputerFightStart start,
                                                const FightDice& dice, const std::vector<PlayedRound>& rounds,
                                                bool surrendered);

/// How a lesson's fight begins, as the game deals it from the fight's dice.
ComputerFightStart LessonFightStart(const MatchTables& tables, Tutorial lesson, const FightDice& dice);

/// Whether a lesson's fight, as reported, went as far as the lesson goes: to a stance at which the coach ends the
/// lesson, or to the fight's own end, and what it came to then. Nothing when it did not. Giving up ends no lesson.
std::optional<FightOutcome> ReplayLesson(const MatchTables& tables, Tutorial lesson, const FightDice& dice,
                                         const std::vector<PlayedRound>& rounds);
}
