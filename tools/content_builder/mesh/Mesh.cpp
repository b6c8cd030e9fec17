/*
 * Edits indexed triangle meshes: joining, transforming, cutting along a field, hemming open edges
 * and averaging normals. Triangles name their vertices by index, so whatever adds or drops
 * vertices must keep both lists in step. Cut keeps the old numbering while it works and lets
 * DropUnusedVertices tidy up afterwards. Cut and Hem look for edges by index, so they treat
 * triangles as neighbours when they share indices, not merely positions.
 */
#include "content_builder/mesh/Mesh.hpp"

#include <map>
#include <set>

namespace Ferrowind::Builder
{
namespace
{

using Edge = std::pair<std::uint32_t, std::uint32_t>;

Vertex Between(const Vertex& from, const Vertex& to, float share)
{
    // This copy settles joints and weights, which come whole from the nearer end, as joint numbers
    // cannot be averaged.
    Vertex vertex = share < 0.5f ? from : to;
    vertex.position = glm::mix(from.position, to.position, share);
    vertex.normal = glm::normalize(glm::mix(from.normal, to.normal, share));
    vertex.uv = glm::mix(from.uv, to.uv, share);
    vertex.colour = glm::mix(from.colour, to.colour, share);
    return vertex;
}

// Neighbours with the same winding run along their shared edge in opposite directions, so an edge
// without its reverse is open. Triangles 0 1 2 and 0 2 3 share 2-0 and 0-2, which leaves 0-1, 1-2,
// 2-3 and 3-0.
std::vector<Edge> OpenEdges(const Mesh& mesh)
{
    std::set<Edge> edges;
    for (std::size_t first = 0; first < mesh.indices.size(); first += 3)
    {
        for (std::size_t corner = 0; corner < 3; ++corner)
        {
            edges.emplace(mesh.indices[first + corner], mesh.indices[first + (corner + 1) % 3]);
        }
    }
    std::vector<Edge> open;
    for (const auto& [from, to] : edges)
    {
        if (!edges.contains({to, from}))
        {
            open.emplace_back(from, to);
        }
    }
    return open;
}

}

std::size_t Mesh::TriangleCount() const
{
    return indices.size() / 3;
}

std::uint32_t Mesh::Add(const Vertex& vertex)
{
    vertices.push_back(vertex);
    return static_cast<std::uint32_t>(vertices.size() - 1);
}

void Mesh::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c)
{
    indices.insert(indices.end(), {a, b, c});
}

void Mesh::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d)
{
    indices.insert(indices.end(), {a, b, c, a, c, d});
}

void Mesh::Append(const Mesh& other)
{
    // Taken before the vertices are inserted, or the new indices would point past their vertices.
    const auto offset = static_cast<std::uint32_t>(vertices.size());
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const std::uint32_t index : other.indices)
    {
        indices.push_back(index + offset);
    }
}

// Renumbers vertices in the order of their first use: indices 5 2 7 7 2 9 become 0 1 2 2 1 3.
void Mesh::DropUnusedVertices()
{
    constexpr std::uint32_t Unused = ~0u;
    std::vector<std::uint32_t> renumbered(vertices.size(), Unused);
    std::vector<Vertex> used;
    for (std::uint32_t& index : indices)
    {
        if (renumbered[index] == Unused)
        {
            renumbered[index] = static_cast<std::uint32_t>(used.size());
            used.push_back(vertices[index]);
        }
        index = renumbered[index];
    }
    vertices = std::move(used);
}

Mesh Transformed(Mesh mesh, const glm::mat4& transform)
{
    // The inverse transpose keeps normals perpendicular under uneven scaling. It needs a transform
    // that can be inverted.
    const glm::mat3 forNormals = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (Vertex& vertex : mesh.vertices)
    {
        vertex.position = transform * glm::vec4(vertex.position, 1);
        vertex.normal = glm::normalize(forNormals * vertex.normal);
    }
    // A mirroring transform turns the winding round; swapping two corners makes the triangles face
    // outwards again.
    if (glm::determinant(forNormals) < 0)
    {
        for (std::size_t first = 0; first < mesh.indices.size(); first += 3)
        {
            std::swap(mesh.indices[first], mesh.indices[first + 1]);
        }
    }
    return mesh;
}

Mesh WithMirrorImage(Mesh mesh)
{
    mesh.Append(Transformed(mesh, glm::scale(glm::mat4(1), {-1, 1, 1})));
    return mesh;
}

Mesh Cut(const Mesh& mesh, const Field& field)
{
    std::vector<float> values;
    values.reserve(mesh.vertices.size());
    for (const Vertex& vertex : mesh.vertices)
    {
        values.push_back(field(vertex.position));
    }

    Mesh kept{mesh.vertices, {}};
    // Keyed by the edge in either direction, so both triangles beside it get the same new vertex
    // and no crack opens.
    std::map<Edge, std::uint32_t> crossings;
    const auto crossing = [&](std::uint32_t from, std::uint32_t to) {
        const auto [found, isNew] = crossings.try_emplace(std::minmax(from, to));
        if (isNew)
        {
            // Where the straight line between both values is zero: -1 and 3 give -1 / -4 = 0.25.
            // The signs differ, so the divisor is not zero.
            const float share = values[from] / (values[from] - values[to]);
            found->second = kept.Add(Between(mesh.vertices[from], mesh.vertices[to], share));
        }
        return found->second;
    };

    // What is left of one triangle, in its winding order: three points if one or three corners are
    // inside, four if two are, else none.
    std::vector<std::uint32_t> polygon;
    for (std::size_t first = 0; first < mesh.indices.size(); first += 3)
    {
        polygon.clear();
        for (std::size_t corner = 0; corner < 3; ++corner)
        {
            const std::uint32_t from = mesh.indices[first + corner];
            const std::uint32_t to = mesh.indices[first + (corner + 1) % 3];
            if (values[from] < 0)
            {
                polygon.push_back(from);
            }
            if ((values[from] < 0) != (values[to] < 0))
            {
                polygon.push_back(crossing(from, to));
            }
        }
        for (std::size_t corner = 2; corner < polygon.size(); ++corner)
        {
            kept.AddTriangle(polygon[0], polygon[corner - 1], polygon[corner]);
        }
    }
    kept.DropUnusedVertices();
    return kept;
}

// A triangle whose corners all have the value zero lands in neither part.
std::pair<Mesh, Mesh> Split(const Mesh& mesh, const Field& field)
{
    return {Cut(mesh, field), Cut(mesh, [&](glm::vec3 point) { return -field(point); })};
}

void Hem(Mesh& mesh, float thickness)
{
    constexpr float InnerShade = 0.4f;
    std::map<std::uint32_t, std::uint32_t> inner;
    const auto turnedIn = [&](std::uint32_t index) {
        const auto [found, isNew] = inner.try_emplace(index);
        if (isNew)
        {
            Vertex vertex = mesh.vertices[index];
            vertex.position -= vertex.normal * thickness;
            vertex.colour *= InnerShade;
            found->second = mesh.Add(vertex);
        }
        return found->second;
    };
    // The list is complete before the first quad is added, so the hem's own edges are not hemmed
    // in turn.
    for (const auto& [from, to] : OpenEdges(mesh))
    {
        const std::uint32_t innerFrom = turnedIn(from);
        // Running from `to` back to `from` gives the quad the same facing as the sheet beside it.
        mesh.AddQuad(to, from, innerFrom, turnedIn(to));
    }
}

void SmoothNormals(Mesh& mesh)
{
    std::vector<glm::vec3> sums(mesh.vertices.size(), glm::vec3(0));
    for (std::size_t first = 0; first < mesh.indices.size(); first += 3)
    {
        const std::uint32_t* corners = &mesh.indices[first];
        const glm::vec3 origin = mesh.vertices[corners[0]].position;
        // Its length is twice the triangle's area, so large triangles count for more.
        const glm::vec3 area =
            glm::cross(mesh.vertices[corners[1]].position - origin, mesh.vertices[corners[2]].position - origin);
        for (std::size_t corner = 0; corner < 3; ++corner)
        {
            sums[corners[corner]] += area;
        }
    }
    for (std::size_t index = 0; index < sums.size(); ++index)
    {
        // Vertices without any triangle area keep their old normal.
        if (glm::length(sums[index]) > 0)
        {
            mesh.vertices[index].normal = glm::normalize(sums[index]);
        }
    }
}

}
