#pragma once

#include "content_builder/mesh/Mesh.hpp"

/// The plain forms of which scenery is made. They have normals; which way their triangles wind is left open.
namespace Ferrowind::Builder::Solids
{
/// A centred rectangle that faces -z, in cells of at most `cell`. `picture` is its left, top, right and bottom.
Mesh Sheet(glm::vec2 size, float cell, glm::vec4 picture = {0, 0, 1, 1});

/// Stands on the origin.
Mesh Box(glm::vec3 size, float cell);

/// A profile of radii and heights, turned round y. It faces outwards where it rises, and up where it runs inwards.
Mesh Lathe(const std::vector<glm::vec2>& profile, int sides);
}
