#pragma once

#include "content_builder/fighters/Physique.hpp"
#include "content_builder/fighters/Pose.hpp"

namespace Ferrowind::Builder
{
/// A fighter at ease, breathing and shifting its weight. `phase` goes from 0 to 1 over one loop.
Pose MenuIdlePose(Frame frame, float phase);
Clip MenuIdleClip(Frame frame);
}
