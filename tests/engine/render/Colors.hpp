/*
 * Gives the render tests plain colours and a matcher for pixels that blending or compression has
 * shifted a little.
 */
#pragma once

#include "engine/Math.hpp"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Ferrowind::Testing
{
constexpr Color Red = Color::Hex(0xFF0000);
constexpr Color Green = Color::Hex(0x00FF00);
constexpr Color Blue = Color::Hex(0x0000FF);

MATCHER_P(IsAbout, expected, "")
{
    *result_listener << fmt::format("({:.2f}, {:.2f}, {:.2f}, {:.2f})", arg.r, arg.g, arg.b, arg.a);
    // Measures over four channels, alpha included: two that are off by 0.05 pass at 0.071, three
    // fail at 0.087.
    return glm::distance(arg.ToVec4(), expected.ToVec4()) < 0.08f;
}
}
