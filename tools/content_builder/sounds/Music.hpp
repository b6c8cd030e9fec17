#pragma once

#include "content_builder/sounds/Instrument.hpp"

namespace Ferrowind::Builder
{
/// Plays a score into the left and right channel of a seamless loop. content/sounds/README.md gives its form.
std::array<Signal, 2> RenderMusic(const std::filesystem::path& scoreFile, const Instruments& instruments);
}
