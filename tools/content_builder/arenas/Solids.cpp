/*
 * Builds rectangles, boxes and turned shapes out of one helper, Grid, which places vertices by
 * their share of the way along two sides. Box assembles six turned sheets, and Lathe bends one
 * grid for each stretch of its profile.
 */
#include "content_builder/arenas/Solids.hpp"

#include <glm/gtc/matrix_transform.hpp>

namespace Ferrowind::Builder::Solids
{
namespace
{
/// `vertexAt` is given the share of the way along each side.
Mesh Grid(glm::ivec2 cells, const std::function<Vertex(glm::vec2)>& vertexAt)
{
    Mesh mesh;
    const auto stride = static_cast<std::uint32_t>(cells.x + 1);
    for (int row = 0; row <= cells.y; ++row)
    {
        for (int column = 0; column <= cells.x; ++column)
        {
            const std::uint32_t corner = mesh.Add(vertexAt(glm::vec2(column, row) / glm::vec2(cells)));
            // From the second row and column on, each new vertex closes a quad with its left
            // neighbour and the two below them.
            if (row > 0 && column > 0)
                mesh.AddQuad(corner, corner - 1, corner - 1 - stride, corner - stride);
        }
    }
    return mesh;
}
}

Mesh Sheet(glm::vec2 size, float cell, glm::vec4 picture)
{
    // Rounds up: 2.5 with cells of 1 gives three of about 0.83.
    return Grid(glm::ceil(size / cell), [&](glm::vec2 share) {
        return Vertex{.position = glm::vec3((share - 0.5f) * size, 0),
                      .normal = {0, 0, -1},
                      .uv = glm::mix(glm::vec2(picture.x, picture.w), glm::vec2(picture.z, picture.y), share)};
    });
}

Mesh Box(glm::vec3 size, float cell)
{
    constexpr glm::vec3 FaceTurns[] = {{0, 0, 0}, {0, 90, 0}, {0, 180, 0}, {0, 270, 0}, {90, 0, 0}, {-90, 0, 0}};
    Mesh box;
    for (const glm::vec3 degrees : FaceTurns)
    {
        const glm::quat turn(glm::radians(degrees));
        // The size as seen by the turned face: for 1 x 2 x 3 turned 90 degrees about y it is 3 x 2
        // x 1.
        const glm::vec3 extent = glm::abs(glm::inverse(turn) * size);
        // Moves the face out by half the depth, then lifts the box onto its base.
        const glm::vec3 centre = turn * glm::vec3(0, 0, -extent.z / 2) + glm::vec3(0, size.y / 2, 0);
        box.Append(Transformed(Sheet(extent, cell), glm::translate(glm::mat4(1), centre) * glm::mat4_cast(turn)));
    }
    return box;
}

Mesh Lathe(const std::vector<glm::vec2>& profile, int sides)
{
    Mesh mesh;
    // Bands do not share vertices, so each keeps its own normals and the edge between two stays
    // hard.
    for (std::size_t band = 1; band < profile.size(); ++band)
    {
        const glm::vec2 along = glm::normalize(profile[band] - profile[band - 1]);
        mesh.Append(Grid({sides, 1}, [&](glm::vec2 share) {
            const glm::vec2 point = glm::mix(profile[band - 1], profile[band], share.y);
            const glm::quat turn = glm::angleAxis(glm::two_pi<float>() * share.x, glm::vec3(0, 1, 0));
            return Vertex{.position = turn * glm::vec3(point, 0), .normal = turn * glm::vec3(along.y, -along.x, 0)};
        }));
    }
    return mesh;
}
}
