/*
 * Turns the distance field of a shape into triangles, thins them out and gives the vertices
 * normals and baked shade. SurfaceNet samples the field on a grid, coarsely where the surface is
 * far, then joins the crossed cells. The other functions work on a finished mesh; BakeOcclusion
 * looks along the normals, so these must be set before it runs.
 */
#include "content_builder/mesh/Mesher.hpp"

#include <meshoptimizer.h>

#include <algorithm>
#include <unordered_map>

namespace Ferrowind::Builder
{
namespace
{

/// Meshes by surface nets: one vertex in each cell that the surface crosses, one quad on each crossed edge.
class SurfaceNet
{
public:
    // The grid starts 1.37 cells outside the bounds and ends beyond them too: a shape 10 cells
    // long gets int(11.37) + 3 = 14 nodes. The members depend on each other in the order of their
    // declaration.
    SurfaceNet(const Shape& shape, float cell)
        : shape(shape),
          cell(cell),
          origin(shape.bounds.low - 1.37f * cell),
          size(glm::ivec3((shape.bounds.high - origin) / cell) + 3),
          values(std::size_t(size.x) * size.y * size.z)
    {
    }

    Mesh Build()
    {
        // The smallest power of two that covers the longest side, so that halving ends at single
        // nodes. For 14 nodes it is 16; Sample skips what lies outside the grid.
        int block = 1;
        while (block < std::max({size.x, size.y, size.z}))
        {
            block *= 2;
        }
        Sample({0, 0, 0}, block);
        // Filled nodes can be left out: the margin in Sample keeps their blocks clear of the
        // surface.
        for (const glm::ivec3 node : nearSurface)
        {
            for (int axis = 0; axis < 3; ++axis)
            {
                JoinAround(node, axis);
            }
        }
        return std::move(mesh);
    }

private:
    std::size_t IndexOf(glm::ivec3 node) const { return (std::size_t(node.z) * size.y + node.y) * size.x + node.x; }

    /// Fills a cube of nodes. Far from the surface one value serves them all.
    void Sample(glm::ivec3 first, int block)
    {
        if (glm::any(glm::greaterThanEqual(first, size)))
        {
            return;
        }
        // The middle of the block's nodes: 8 nodes span 7 cells, so it is 3.5 cells in. For a
        // single node it is the node itself.
        const float distance = shape(origin + (glm::vec3(first) + (block - 1) / 2.0f) * cell);
        if (block == 1)
        {
            values[IndexOf(first)] = distance;
            nearSurface.push_back(first);
            return;
        }
        // Blends and ripples make a field overstate distances, hence more than half the diagonal.
        if (std::abs(distance) > (1.15f * block + 0.4f) * cell)
        {
            // A block of 8 gets here beyond 9.6 cells, while its corner nodes are about 6.1 from
            // the middle. The value is right in sign, not as each node's distance.
            Fill(first, glm::min(first + block, size), distance);
            return;
        }
        for (int corner = 0; corner < 8; ++corner)
        {
            Sample(first + CornerOf(corner) * (block / 2), block / 2);
        }
    }

    void Fill(glm::ivec3 first, glm::ivec3 end, float value)
    {
        for (int z = first.z; z < end.z; ++z)
        {
            for (int y = first.y; y < end.y; ++y)
            {
                std::fill_n(&values[IndexOf({first.x, y, z})], end.x - first.x, value);
            }
        }
    }

    // Bits 0, 1 and 2 stand for x, y and z: 5 gives (1, 0, 1), and 1 << axis gives the unit step
    // along an axis.
    static glm::ivec3 CornerOf(int corner) { return {corner & 1, corner >> 1 & 1, corner >> 2}; }

    void JoinAround(glm::ivec3 node, int axis)
    {
        const glm::ivec3 along = CornerOf(1 << axis);
        const glm::ivec3 right = CornerOf(1 << (axis + 1) % 3);
        const glm::ivec3 up = CornerOf(1 << (axis + 2) % 3);
        // All four cells round the edge must lie within the grid, as MeanCrossing reads their
        // eight corners.
        if (glm::any(glm::greaterThanEqual(node + 1, size)) || glm::any(glm::lessThan(node, right + up)))
        {
            return;
        }
        const bool inside = values[IndexOf(node)] < 0;
        if (inside == (values[IndexOf(node + along)] < 0))
        {
            return;
        }
        const std::uint32_t a = VertexIn(node - right - up);
        const std::uint32_t b = VertexIn(node - up);
        const std::uint32_t c = VertexIn(node);
        const std::uint32_t d = VertexIn(node - right);
        // a, b, c, d run anticlockwise seen from the far end of the edge, which is outside if the
        // node is inside. Otherwise b and d change places.
        mesh.AddQuad(a, inside ? b : d, c, inside ? d : b);
    }

    // A cell goes by its lowest node. Its vertex is made on first demand and then shared by the
    // quads round it.
    std::uint32_t VertexIn(glm::ivec3 node)
    {
        const auto [found, isNew] = cellVertices.try_emplace(IndexOf(node));
        if (isNew)
        {
            found->second = mesh.Add({.position = origin + (glm::vec3(node) + MeanCrossing(node)) * cell});
        }
        return found->second;
    }

    glm::vec3 MeanCrossing(glm::ivec3 node) const
    {
        glm::vec4 sum(0);
        for (int corner = 0; corner < 8; ++corner)
        {
            for (const int step : {1, 2, 4})
            {
                // If the corner already has this bit, both values are the same and nothing is
                // counted, so each of the 12 edges counts once.
                const float from = values[IndexOf(node + CornerOf(corner))];
                const float to = values[IndexOf(node + CornerOf(corner | step))];
                if ((from < 0) != (to < 0))
                {
                    sum += glm::vec4(glm::vec3(CornerOf(corner)) + glm::vec3(CornerOf(step)) * from / (from - to), 1);
                }
            }
        }
        // sum.w is the number of crossings. It is at least one, since JoinAround asks for cells
        // beside a crossed edge.
        return glm::vec3(sum) / sum.w;
    }

    const Shape& shape;
    float cell;
    glm::vec3 origin;
    glm::ivec3 size;
    std::vector<float> values;
    std::vector<glm::ivec3> nearSurface;
    std::unordered_map<std::size_t, std::uint32_t> cellVertices;
    Mesh mesh;
};

}

Mesh Surface(const Shape& shape, float cell)
{
    return SurfaceNet(shape, cell).Build();
}

void Simplify(Mesh& mesh, std::size_t triangles, const Mesh& judged)
{
    if (mesh.TriangleCount() <= triangles)
    {
        return;
    }
    // The error is relative to the mesh's size, so this limit leaves the triangle count to decide.
    constexpr float AnyError = 1;
    std::vector<std::uint32_t> indices(mesh.indices.size());
    indices.resize(meshopt_simplify(indices.data(), mesh.indices.data(), mesh.indices.size(),
                                    &judged.vertices.front().position.x, judged.vertices.size(), sizeof(Vertex),
                                    triangles * 3, AnyError, 0, nullptr));
    mesh.indices = std::move(indices);
    // The new indices still refer to the old vertices, so this comes last. Afterwards `judged`, if
    // it is another mesh, no longer matches.
    mesh.DropUnusedVertices();
}

void Simplify(Mesh& mesh, std::size_t triangles)
{
    Simplify(mesh, triangles, mesh);
}

void TakeNormals(Mesh& mesh, const Field& field, float softness)
{
    for (Vertex& vertex : mesh.vertices)
    {
        vertex.normal = NormalAt(field, vertex.position, softness);
    }
}

void BakeOcclusion(Mesh& mesh, const Field& surroundings, float reach, glm::vec3 shade, float strength)
{
    constexpr int Samples = 3;
    constexpr float Tolerance = 0.15f; // Fields understate distances a little even over open ground.
    for (Vertex& vertex : mesh.vertices)
    {
        float blocked = 0;
        for (int sample = 1; sample <= Samples; ++sample)
        {
            const float height = reach * sample / Samples;
            // Over open ground the distance equals the height and this is 1. If it is 0.35 at all
            // three heights, blocked is 0.5, and a strength of 1.6 moves the colour 80% of the way
            // to the shade.
            const float free = surroundings(vertex.position + vertex.normal * height) / height;
            blocked += std::clamp(1 - Tolerance - free, 0.0f, 1.0f) / Samples;
        }
        vertex.colour *= glm::mix(glm::vec3(1), shade, std::min(1.0f, strength * blocked));
    }
}

}
