#pragma once

#include "engine/render/Mesh.hpp"

namespace Ferrowind
{
class GlyphAtlas;

/// All that one camera sees at one moment, ready to be drawn.
struct View
{
    struct Item
    {
        std::shared_ptr<const Mesh> mesh;
        Material material;
        Mat4 world{1};
        std::vector<Mat4> joints;     ///< From the mesh's space to the world, in place of `world`; empty when rigid.
        GlyphAtlas* glyphs = nullptr; ///< For a text, in place of the material's texture.
        bool softDisc = false;        ///< Fades out from the middle of its texture coordinates.
        bool onFloor = false;         ///< Drawn before all else that is transparent.
    };

    /// Whether any of a ball in the world may be in the picture.
    bool Sees(Vec3 centre, float radius) const;

    Mat4 worldToView{1};
    Mat4 projection{1};
    std::optional<Color> background; ///< None leaves the window's picture behind the scene.
    TexturePtr target;
    std::vector<Item> items;
};
}
