#pragma once

#include "content_builder/mesh/Model.hpp"

namespace Ferrowind::Builder
{
/// The referee's waiting, his idle movements and the sport's hand signals, each for either hand.
std::vector<Clip> RefereeClips();
}
