#pragma once

#include "engine/animation/AnimationClip.hpp"
#include "engine/render/Mesh.hpp"

#include <functional>

namespace Ferrowind
{
/// What a binary glTF file holds, turned into the engine's left-handed space and sRGB colours. All instances share it.
struct ModelData
{
    using TextureSource = std::function<TexturePtr(const std::string& address)>;

    struct Part
    {
        std::shared_ptr<const Mesh> mesh;
        Material material;
        float radius = 0; ///< Of a ball around the mesh's origin that holds all of it.
    };

    struct Joint
    {
        int node = 0;
        Mat4 inverseBind{1};
    };

    struct Node
    {
        std::string name;
        NodePose pose;
        std::vector<int> children;
        std::vector<Part> parts;
        std::vector<Joint> joints; ///< Empty unless the parts are skinned.
        float shadowRadius = 0;
        bool hidden = false;
    };

    /// Throws an error that names the file. `textures` finds the pictures that materials name by address.
    static std::shared_ptr<ModelData> FromFile(const std::filesystem::path& file, const TextureSource& textures = {});

    std::vector<Node> nodes;
    std::vector<int> roots;
    std::vector<ClipPtr> clips;
};
}
