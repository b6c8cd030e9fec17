#pragma once

#include "engine/time/Routine.hpp"
#include "game/match/MatchConstants.hpp"

/// The camera moves of a fight, between the arena's way points. Each replaces the one before, and one whose way points
/// the arena lacks is left out.
namespace Ferrowind::CombatCamera
{
void CutTo(MatchUtil::Constants::CameraView view);

/// Ends on arrival, or never if another move replaces it.
Routine SwingTo(MatchUtil::Constants::CameraView view);

bool HasWayPoint(int id);
/// Swings to a way point and looks at the fighters from there.
Routine SwingToFighters(int wayPoint);

/// One full turn around the fighters.
Routine Orbit(float seconds);
}
