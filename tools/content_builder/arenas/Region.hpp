#pragma once

#include "content_builder/mesh/Mesh.hpp"

namespace Ferrowind::Builder
{
/// A convex piece of space: where `dot(plane, (point, 1))` is negative for every plane.
using Region = std::vector<glm::vec4>;

/// The cube from -0.5 to 0.5, carried along by `placement`.
Region BoxRegion(const glm::mat4& placement);

/// All that lies in front of (towards +z) a convex outline, which runs anticlockwise.
Region FrontRegion(const std::vector<glm::vec2>& outline);

/// Changes the colours within a region. Only the triangles that reach into it are divided, and its edge is sharp.
void Recolour(Mesh& mesh, const Region& region, const std::function<glm::vec3(glm::vec3)>& change);
}
