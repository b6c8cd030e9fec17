#pragma once

#include "records/Json.hpp"

#include <chrono>
#include <span>

/// How fast a fight can be shown. The combat scene waits these times, and the server holds a fight's report to the
/// least time that showing its rounds takes, so that the two cannot drift apart.
namespace Ferrowind::Pacing
{
/// The pauses of a fight's presentation, in seconds.
inline namespace Waits
{
inline constexpr float WAIT_TIME_AFTER_SHOW_CARD = 1;
inline constexpr float WAIT_TIME_AFTER_SHOW_SKIP_PENALTY_CARD = 2;
inline constexpr float WAIT_TIME_AFTER_SHOW_DEFENSE_PENALTY_CARD = 1;
inline constexpr float WAIT_TIME_AFTER_CLASH_CARD = 0.5f;
inline constexpr float WAIT_TIME_AFTER_FATIQUE_CARD_VALUE = 0.25f;
inline constexpr float WAIT_TIME_AFTER_FATIQUE_CARD_BAR = 0.25f;
inline constexpr float WAIT_TIME_AFTER_CLASH_BONUS_CARD_VALUE = 0.25f;
inline constexpr float WAIT_TIME_AFTER_CLASH_BONUS_CARD_BAR = 0.25f;
inline constexpr float WAIT_TIME_AFTER_CARD_BUILD = 1;
inline constexpr float WAIT_TIME_START_CHANCE_VOICE = 1;
inline constexpr float WAIT_TIME_AFTER_REPLAY = 1;
inline constexpr float WAIT_TIME_AFTER_ADVANTAGES_POINTS = 1;
inline constexpr float WAIT_TIME_AFTER_SHOW_FEEDBACK_NO_CLASH_OR_DRAW = 0.25f;
inline constexpr float WAIT_TIME_AFTER_REFEREE_ANIMATION = 1;
inline constexpr float WAIT_TIME_CHANCE = 10;
inline constexpr float WAIT_TIME_AFTER_CHANCE = 2;
inline constexpr float WAIT_TIME_FATIQUE_BAR = 4;
inline constexpr float WAIT_TIME_AFTER_FIGHT_MESSAGE = 1;
inline constexpr float WAIT_TIME_GENERAL_SOUND_ANIMATION_START = 1;
inline constexpr float WAIT_TIME_GENERAL_SOUNDANIMATION_GAP = 3;
inline constexpr float WAIT_TIME_SUCCESS_RATIO = 1;
}

// The steps of the scene's widgets that every fight or round goes through.
inline constexpr float startCountdownSeconds = 3; ///< "3, 2, 1" before the first hand.
inline constexpr float startFadeSeconds = 0.25f;  ///< The countdown's fade in, and again out.
inline constexpr float cardMoveSeconds = 0.25f;   ///< A card, or a penalty, sliding to its place.
inline constexpr float clashBumpSeconds = 0.15f;  ///< The two cards flying into each other.
inline constexpr float fatigueDelaySeconds = 0.15f;
inline constexpr float cardBuildHoldSeconds = 1; ///< The counted build stays up before the verdict.
inline constexpr float pauseBeforeChanceSeconds = 1;
inline constexpr float chanceMoveSeconds = 0.25f; ///< The chance's panel and bars coming and going.
inline constexpr float chanceTitleSeconds = 1;

/// What a round showed, as far as its length goes.
struct ShownRound
{
    bool bothPlayed = false;     ///< Both sides played a card.
    bool clash = false;          ///< The two cards met and one of them won.
    bool skipPenalty = false;    ///< Either side was penalised for playing none.
    bool defensePenalty = false; ///< Either side was penalised for defending too long.
    /// The penalties ended the fight before the clash was shown.
    bool endedByPenalties = false;
    bool chance = false; ///< A chance was played out.

    JSON_FIELDS(bothPlayed, clash, skipPenalty, defensePenalty, endedByPenalties, chance)
};

/// The countdown that opens every fight, up to the first hand.
std::chrono::milliseconds Greeting();

/// The least that the scene takes to show one round, from the clash to the next hand.
std::chrono::milliseconds ShortestRound(const ShownRound& round);

/// The least that a fight with these rounds can last on the screen: the greeting and every round, the last included.
std::chrono::milliseconds ShortestFight(std::span<const ShownRound> rounds);
}
