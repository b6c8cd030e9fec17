/*
 * Sweeps a flat section along a path and joins the copies into one closed mesh. SectionOf picks
 * the corners and SharesOfLength places each path point along the texture; Strap then lays one
 * ring of vertices for each point, links the rings and closes the ends. Neighbouring points must
 * lie apart, since directions and shares come from the distances between them.
 */
#include "content_builder/mesh/Strap.hpp"

namespace Ferrowind::Builder
{
namespace
{

/// A corner of the section, in half widths and half thicknesses.
struct Corner
{
    glm::vec2 place;
    glm::vec2 normal;
    float shade;
};

// The corners run in one direction round the section, from one underside corner over the face to
// the other. Strap's triangles take their winding from this order.
std::vector<Corner> SectionOf(const StrapStyle& style)
{
    constexpr float Underside = 0.45f;
    if (style.bevelled)
    {
        return {{{-1, -1}, {-0.8f, -0.6f}, Underside},
                {{-1, 0.3f}, {-0.9f, 0.4f}, StrapEdgeShade},
                {{-0.78f, 1}, {-0.2f, 1}, 1},
                {{0.78f, 1}, {0.2f, 1}, 1},
                {{1, 0.3f}, {0.9f, 0.4f}, StrapEdgeShade},
                {{1, -1}, {0.8f, -0.6f}, Underside}};
    }
    return {{{-1, -1}, {-0.8f, -0.6f}, Underside},
            {{-0.92f, 1}, {-0.45f, 0.9f}, 1},
            {{0.92f, 1}, {0.45f, 0.9f}, 1},
            {{1, -1}, {0.8f, -0.6f}, Underside}};
}

std::vector<float> SharesOfLength(const std::vector<StrapPoint>& path)
{
    std::vector<float> shares{0};
    for (std::size_t index = 1; index < path.size(); ++index)
    {
        shares.push_back(shares.back() + glm::distance(path[index - 1].position, path[index].position));
    }
    const float length = shares.back();
    for (float& share : shares)
    {
        share /= length;
    }
    return shares;
}

}

Mesh Strap(const std::vector<StrapPoint>& path, const StrapStyle& style)
{
    const std::vector<Corner> section = SectionOf(style);
    const std::vector<float> shares = SharesOfLength(path);
    const auto corners = static_cast<std::uint32_t>(section.size());
    const auto last = static_cast<std::uint32_t>(path.size() - 1);

    Mesh mesh;
    for (std::uint32_t index = 0; index <= last; ++index)
    {
        // Runs from the point before to the point after, or to the only neighbour at an end.
        // Raising the index to 1 before the subtraction keeps the unsigned value from wrapping at
        // 0.
        const glm::vec3 along =
            glm::normalize(path[std::min(index + 1, last)].position - path[std::max(index, 1u) - 1].position);
        // The given facing need not be square to the path, but it must not run along it, or this
        // cross product has no direction.
        const glm::vec3 across = glm::normalize(glm::cross(along, path[index].facing));
        const glm::vec3 facing = glm::cross(across, along);
        // Normals lean over the two ends, so that the outline goes round them.
        const glm::vec3 overEnd = along * (index == 0 ? -0.4f : index == last ? 0.4f : 0.0f);
        for (const Corner& corner : section)
        {
            const glm::vec2 place = corner.place * glm::vec2(style.width * path[index].breadth, style.thickness) / 2.0f;
            mesh.Add({.position = path[index].position + across * place.x + facing * place.y,
                      .normal = glm::normalize(across * corner.normal.x + facing * corner.normal.y + overEnd),
                      .uv = glm::mix(style.uvStart, style.uvEnd, glm::vec2(shares[index], (corner.place.x + 1) / 2)),
                      .colour = glm::vec3(corner.shade)});
        }
    }
    // Vertices are numbered ring by ring. With six corners, corner 5 joins corner 0 again, which
    // closes the underside.
    for (std::uint32_t ring = 0; ring < last * corners; ring += corners)
    {
        for (std::uint32_t corner = 0; corner < corners; ++corner)
        {
            const std::uint32_t next = (corner + 1) % corners;
            mesh.AddQuad(ring + corner, ring + next, ring + corners + next, ring + corners + corner);
        }
    }
    // Each end is a fan from its corner 0; the two wind opposite ways so that both look outwards.
    for (std::uint32_t corner = 2; corner < corners; ++corner)
    {
        mesh.AddTriangle(0, corner, corner - 1);
        mesh.AddTriangle(last * corners, last * corners + corner - 1, last * corners + corner);
    }
    return mesh;
}

}
