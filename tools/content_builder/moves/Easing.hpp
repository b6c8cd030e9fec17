#pragma once

#include "content_builder/fighters/Pose.hpp"

namespace Ferrowind::Builder
{
/// Spreads out the snap of a limb that has slipped past an obstacle or changed the side to which it bends, and keeps
/// it above the mat. Calm stretches and the first and last frame stay as they are.
void EaseLimbs(std::vector<Pose>& frames);
}
