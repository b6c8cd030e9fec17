/*
 * Converts colours between sRGB and linear light, and parses #RRGGBB texts into linear colours by
 * way of ToLinear.
 */
#include "content_builder/mesh/Colour.hpp"

#include <charconv>
#include <fmt/format.h>
#include <glm/gtc/color_space.hpp>

namespace Ferrowind::Builder
{
glm::vec3 ToLinear(glm::vec3 srgb)
{
    return glm::convertSRGBToLinear(srgb);
}

glm::vec3 ToSrgb(glm::vec3 linear)
{
    return glm::convertLinearToSRGB(linear);
}

glm::vec3 LinearColour(std::string_view hex)
{
    unsigned bits = 0;
    const char* end = hex.data() + hex.size();
    // The size test comes first, because front() needs a character.
    if (hex.size() != 7 || hex.front() != '#' || std::from_chars(hex.data() + 1, end, bits, 16).ptr != end)
    {
        throw std::runtime_error(fmt::format("\"{}\" is no colour of the form #RRGGBB", hex));
    }
    // "#2F7DE1" splits into 47, 125 and 225, which are scaled to 0..1 before the conversion.
    return ToLinear(glm::vec3(bits >> 16, bits >> 8 & 255, bits & 255) / 255.0f);
}
}
