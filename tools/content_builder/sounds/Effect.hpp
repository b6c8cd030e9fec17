#pragma once

#include "content_builder/sounds/Instrument.hpp"

namespace Ferrowind::Builder
{
/// A short sound. content/sounds/README.md gives the form of a recipe.
struct Effect
{
    std::string recipe;
    /// In dB of full scale.
    float loudness = -20;
    /// How much of the hall is heard.
    float room = 0;
    /// The period in seconds of a sound that repeats, or 0.
    float loop = 0;
};

Signal RenderEffect(const Effect& effect, const Instruments& instruments);
}
