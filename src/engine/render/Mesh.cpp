/*
 * Builds flat rectangles into a mesh and measures how far a mesh reaches.
 */
#include "engine/render/Mesh.hpp"

namespace Ferrowind
{
// Measured from the origin, not from the middle of the vertices; 0 for an empty mesh.
float Mesh::Radius() const
{
    float radius = 0;
    for (const Vertex& vertex : vertices)
        radius = std::max(radius, glm::length(vertex.position));
    return radius;
}

void Mesh::AddQuad(const Rect& rect, const Rect& uv, Color color, const Mat4& placement)
{
    const auto first = static_cast<std::uint32_t>(vertices.size());
    const Vec3 normal = -Vec3(placement[2]);
    // Clockwise as seen from -z, which makes that side the front.
    for (const Vec2 corner : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)})
        vertices.push_back({placement * Vec4(glm::mix(rect.min, rect.max, corner), 0, 1), normal, normal,
                            glm::mix(uv.min, uv.max, corner),
                            glm::round(glm::clamp(color.ToVec4(), 0.f, 1.f) * 255.f)});
    indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
}
}
