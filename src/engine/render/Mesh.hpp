#pragma once

#include "engine/render/Texture.hpp"

namespace Ferrowind
{
/// Triangles in the engine's left-handed space, whose fronts wind clockwise. It never changes once drawn.
struct Mesh
{
    static constexpr std::size_t MaxJoints = 48;

    struct Vertex
    {
        Vec3 position{0, 0, 0};
        Vec3 normal{0, 1, 0};
        Vec3 hullNormal{0, 1,
                        0}; ///< Shared by all corners at one point, so that the outline does not split at creases.
        Vec2 uv{0, 0};      ///< From the bottom left.
        glm::u8vec4 color{255, 255, 255, 255};
        glm::u8vec4 joints{0, 0, 0, 0};
        Vec4 weights{1, 0, 0, 0};
    };

    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;

    /// Adds a rectangle in the plane z = 0 that faces -z, where a camera that is not turned sees it.
    void AddQuad(const Rect& rect, const Rect& uv, Color color, const Mat4& placement = Mat4(1));

    float Radius() const;

    /// For the renderer alone.
    mutable std::unique_ptr<DeviceCopy> deviceCopy;
};

enum class Shading
{
    Toon,
    Unlit,
};

/// How one part of a mesh looks. Its colour is `color` x the vertex colour x the texture.
struct Material
{
    std::string name;
    TexturePtr texture;
    Color color; ///< Its alpha counts only when `transparent`.
    Vec2 tiling{1, 1};
    Vec2 offset{0, 0}; ///< From the texture's bottom left.
    Shading shading = Shading::Toon;
    bool transparent = false;
    bool additive = false; ///< A transparent material that adds its light to what is behind it.
    bool cutOut = false;   ///< Leaves out whatever is less than half opaque.
    bool doubleSided = false;
    float outline = 0; ///< In metres.
    float rim = 0;
};
}
