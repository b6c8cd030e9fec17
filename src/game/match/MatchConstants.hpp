#pragma once

#include "fight/Pacing.hpp"
#include "records/Enums.hpp"

#include <array>

namespace Ferrowind
{
/// How well one side's pings are coming through.
enum class Connection
{
    Normal,
    Low,
    VeryLow
};
}

namespace Ferrowind::MatchUtil::Constants
{
/// The user id of every computer opponent.
inline constexpr const char* computerId = "USER-REMOTE";

/// The relay event codes beside the phases.
enum class OtherEvents
{
    Emote = 100,
    Ping = 101,
    /// A game that cannot take a fighter of the room says so, and why, before it leaves: the fight never started.
    Refusal = 102
};

// The pauses of a fight's presentation, which the server reads too.
using namespace Ferrowind::Pacing::Waits;

// An arena's way-points for the referee's signal, and for a verdict without a score.
inline constexpr int CAMERA_JUDGE = 100000;
inline constexpr int TARGET_JUDGE = 100001;
inline constexpr int CAMERA_NOADVPOINT = 10000;
inline constexpr int TARGET_NOADVPOINT = 10001;

/// The cards for which the coach calls the arm lock, and the types for which he calls to move on.
inline constexpr std::array VOICE_CARD_IDS = {21, 37, 57, 69, 118, 145, 161};
inline constexpr std::array VOICE_CARD_TYPES = {CardType::PassGuard, CardType::Fall, CardType::Transition,
                                                CardType::GoBack};

struct CameraView
{
    int camera = 0;
    int target = 0;
};

/// The way-points from which the player sees a situation while choosing a card.
constexpr CameraView IDLE_CAMERAS(Situation situation, Position position)
{
    const bool onTop = position == Position::Top;
    switch (situation)
    {
    case Situation::Standing: return {1, 1000};
    case Situation::HalfGuardDeep: return onTop ? CameraView{4, 1002} : CameraView{5, 1003};
    case Situation::Back:
    case Situation::ClosedGuard:
    case Situation::HalfGuard:
    case Situation::OpenGuard: return {onTop ? 3 : 2, 1001};
    default: return {1, 1001};
    }
}
}
