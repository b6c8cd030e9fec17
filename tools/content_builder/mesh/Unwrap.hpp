#pragma once

#include "content_builder/mesh/Mesh.hpp"

namespace Ferrowind::Builder
{
/// The triangle that a corner belongs to. All three corners must choose their part of the texture by it.
struct Facet
{
    glm::vec3 centre;
    glm::vec3 normal;
};

using Projection = std::function<glm::vec2(glm::vec3 corner, const Facet& facet)>;

/// Gives the mesh texture coordinates, doubling the vertices on the seams.
Mesh Unwrapped(const Mesh& mesh, const Projection& projection);

/// How far round from +y towards +x the corner lies, in turns from -0.5 to 0.5. A triangle
/// across the seam overshoots that range a little instead of spanning the whole texture.
float TurnsRound(glm::vec2 corner, glm::vec2 facetCentre);
}
