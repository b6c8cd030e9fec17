/*
 * Builds convex regions out of planes and recolours the part of a mesh inside them. Recolour first
 * sets aside the triangles that may touch the region, then cuts them plane by plane, hands the
 * pieces outside back to the mesh and changes the colour of what is left.
 */
#include "content_builder/arenas/Region.hpp"

#include <algorithm>
#include <span>

namespace Ferrowind::Builder
{
namespace
{
float Height(glm::vec4 plane, glm::vec3 point)
{
    return glm::dot(plane, glm::vec4(point, 1));
}

/// Takes the triangles that no single plane rules out from the mesh.
Mesh TakeNear(Mesh& mesh, const Region& region)
{
    // Both meshes start with the same vertices, so the old indices fit either; the spare ones are
    // dropped later.
    Mesh near{.vertices = mesh.vertices};
    const std::vector<std::uint32_t> indices = std::exchange(mesh.indices, {});
    for (std::size_t first = 0; first < indices.size(); first += 3)
    {
        const std::span corners(&indices[first], 3);
        // A triangle near a corner of the region can pass this test and still lie outside; the
        // cutting then leaves nothing of it inside.
        const bool outside = std::ranges::any_of(region, [&](glm::vec4 plane) {
            return std::ranges::all_of(corners,
                                       [&](auto at) { return Height(plane, mesh.vertices[at].position) >= 0; });
        });
        (outside ? mesh : near).AddTriangle(corners[0], corners[1], corners[2]);
    }
    near.DropUnusedVertices();
    return near;
}
}

Region BoxRegion(const glm::mat4& placement)
{
    // Planes are carried by the inverse transpose, not by the placement itself.
    const glm::mat4 toWorld = glm::transpose(glm::inverse(placement));
    Region region;
    for (int side = 0; side < 6; ++side)
    {
        glm::vec4 plane(0, 0, 0, -0.5f);
        // Sides 0 and 1 give x - 0.5 and -x - 0.5, both negative between the faces.
        plane[side / 2] = side % 2 == 0 ? 1 : -1;
        region.push_back(toWorld * plane);
    }
    return region;
}

Region FrontRegion(const std::vector<glm::vec2>& outline)
{
    Region region{{0, 0, -1, 0}};
    for (std::size_t corner = 0; corner < outline.size(); ++corner)
    {
        const glm::vec2 along = outline[(corner + 1) % outline.size()] - outline[corner];
        // An edge running along +x gets (0, -1), which points out of an anticlockwise outline.
        const glm::vec2 outwards = glm::normalize(glm::vec2(along.y, -along.x));
        region.emplace_back(outwards, 0, -glm::dot(outwards, outline[corner]));
    }
    return region;
}

void Recolour(Mesh& mesh, const Region& region, const std::function<glm::vec3(glm::vec3)>& change)
{
    Mesh inside = TakeNear(mesh, region);
    for (const glm::vec4 plane : region)
    {
        // What lies beyond this plane is finished and keeps its colour; the rest goes on to the
        // next.
        auto [within, beyond] = Split(inside, [plane](glm::vec3 point) { return Height(plane, point); });
        mesh.Append(beyond);
        inside = std::move(within);
    }
    for (Vertex& vertex : inside.vertices)
        vertex.colour = change(vertex.colour);
    mesh.Append(inside);
    mesh.DropUnusedVertices();
}
}
