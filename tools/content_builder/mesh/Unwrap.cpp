/*
 * Rebuilds a mesh triangle by triangle with projected texture coordinates, sharing a vertex
 * wherever its triangles agree on them.
 */
#include "content_builder/mesh/Unwrap.hpp"

#include <map>

namespace Ferrowind::Builder
{
Mesh Unwrapped(const Mesh& mesh, const Projection& projection)
{
    Mesh unwrapped;
    std::map<std::tuple<std::uint32_t, float, float>, std::uint32_t> copies;
    for (std::size_t first = 0; first < mesh.indices.size(); first += 3)
    {
        const std::span corners(&mesh.indices[first], 3);
        Facet facet{};
        for (const std::uint32_t index : corners)
        {
            facet.centre += mesh.vertices[index].position / 3.0f;
            facet.normal += mesh.vertices[index].normal / 3.0f;
        }
        for (const std::uint32_t index : corners)
        {
            Vertex vertex = mesh.vertices[index];
            vertex.uv = projection(vertex.position, facet);
            // The key holds the old index and the new coordinates, so a vertex is doubled only
            // where two triangles give it different ones.
            const auto [copy, isNew] = copies.try_emplace({index, vertex.uv.x, vertex.uv.y});
            if (isNew)
            {
                copy->second = unwrapped.Add(vertex);
            }
            unwrapped.indices.push_back(copy->second);
        }
    }
    return unwrapped;
}

float TurnsRound(glm::vec2 corner, glm::vec2 facetCentre)
{
    const float turns = std::atan2(corner.x, corner.y) / glm::two_pi<float>();
    const float facetTurns = std::atan2(facetCentre.x, facetCentre.y) / glm::two_pi<float>();
    // Adds whole turns until the corner is nearest its facet: a corner at 0.49 with a facet at
    // -0.48 becomes -0.51.
    return turns + std::round(facetTurns - turns);
}
}
