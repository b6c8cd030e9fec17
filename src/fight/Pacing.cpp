#include "fight/Pacing.hpp"

namespace Ferrowind::Pacing
{
namespace
{
std::chrono::milliseconds Of(float seconds)
{
    return std::chrono::milliseconds(static_cast<std::int64_t>(seconds * 1000));
}

/// A penalty card slides in and stays up before it is counted.
constexpr float penaltySeconds = cardMoveSeconds + WAIT_TIME_AFTER_SHOW_SKIP_PENALTY_CARD;
}

std::chrono::milliseconds Greeting()
{
    return Of(startFadeSeconds + startCountdownSeconds + WAIT_TIME_AFTER_FIGHT_MESSAGE + startFadeSeconds);
}

std::chrono::milliseconds ShortestRound(const ShownRound& round)
{
    // Only the waits that the scene always makes are counted; animations that content decides are left out.
    float seconds = (round.skipPenalty ? penaltySeconds : 0) + (round.defensePenalty ? penaltySeconds : 0);
    if (round.endedByPenalties)
    {
        return Of(seconds);
    }
    // Without a bonus to show, the other card is left up for a moment; a bonus needs both cards.
    seconds += round.bothPlayed ? 0 : WAIT_TIME_AFTER_SHOW_CARD;
    seconds += fatigueDelaySeconds;
    if (round.clash)
    {
        seconds += clashBumpSeconds + WAIT_TIME_AFTER_CLASH_CARD + cardBuildHoldSeconds + WAIT_TIME_SUCCESS_RATIO;
    }
    if (round.chance)
    {
        seconds += pauseBeforeChanceSeconds + chanceMoveSeconds + chanceTitleSeconds + chanceMoveSeconds +
                   WAIT_TIME_AFTER_CHANCE + chanceMoveSeconds;
    }
    // The referee's verdict, at its shortest when nobody scored.
    seconds += WAIT_TIME_AFTER_SHOW_FEEDBACK_NO_CLASH_OR_DRAW;
    return Of(seconds);
}

std::chrono::milliseconds ShortestFight(std::span<const ShownRound> rounds)
{
    std::chrono::milliseconds total = Greeting();
    for (const ShownRound& round : rounds)
    {
        total += ShortestRound(round);
    }
    return total;
}
}
