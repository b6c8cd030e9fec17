#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_precision.hpp>

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace Ferrowind::Builder
{

/// Sources give lengths in centimetres; meshes are in metres.
constexpr float Centimetre = 0.01f;

/// A signed distance in metres, negative inside.
using Field = std::function<float(glm::vec3)>;

struct Vertex
{
    glm::vec3 position{0};
    glm::vec3 normal{0, 1, 0};
    glm::vec2 uv{0};     ///< From the picture's top left, as in glTF.
    glm::vec3 colour{1}; ///< Linear; multiplies the texture.
    glm::u8vec4 joints{0};
    glm::vec4 weights{0}; ///< All zero in a rigid mesh.
};

/// Indexed triangles, anticlockwise seen from outside, in glTF's right-handed space.
struct Mesh
{
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    std::size_t TriangleCount() const;
    std::uint32_t Add(const Vertex& vertex);
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    void Append(const Mesh& other);
    void DropUnusedVertices();
};

Mesh Transformed(Mesh mesh, const glm::mat4& transform);

/// The mesh together with its mirror image across x = 0.
Mesh WithMirrorImage(Mesh mesh);

/// The part of the mesh where the field is negative. Triangles on the border are divided, so the edge is clean.
Mesh Cut(const Mesh& mesh, const Field& field);

/// The parts where the field is negative and where it is positive.
std::pair<Mesh, Mesh> Split(const Mesh& mesh, const Field& field);

/// Turns every open edge inwards, which gives a cut sheet of cloth a visible thickness.
void Hem(Mesh& mesh, float thickness);

/// Replaces the normals by the mean of the triangles round each vertex.
void SmoothNormals(Mesh& mesh);

}
