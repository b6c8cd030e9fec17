#pragma once

#include <glm/glm.hpp>
#include <string_view>

namespace Ferrowind::Builder
{
glm::vec3 ToLinear(glm::vec3 srgb);
glm::vec3 ToSrgb(glm::vec3 linear);

/// The linear colour, as meshes and materials hold it, of a text such as "#2F7DE1".
glm::vec3 LinearColour(std::string_view hex);
}
