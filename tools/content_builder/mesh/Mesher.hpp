#pragma once

#include "content_builder/mesh/Shape.hpp"

namespace Ferrowind::Builder
{

/// The shape's surface as an even, dense mesh with about one vertex every `cell` metres. It has no normals yet.
Mesh Surface(const Shape& shape, float cell);

/// Reduces the mesh to about so many triangles. The error is judged on `judged`, the same vertices in another
/// position: a bent limb keeps the rings that it needs to bend, and an enlarged region keeps more detail.
void Simplify(Mesh& mesh, std::size_t triangles, const Mesh& judged);
void Simplify(Mesh& mesh, std::size_t triangles);

/// Takes the normals from the field, so that they are smooth however few triangles are left.
void TakeNormals(Mesh& mesh, const Field& field, float softness);

/// Darkens the vertices that have something of `surroundings` within `reach` above them, at most to `shade`.
/// With a greater `strength` shallower hollows get there.
void BakeOcclusion(Mesh& mesh, const Field& surroundings, float reach, glm::vec3 shade, float strength = 1.6f);

}
