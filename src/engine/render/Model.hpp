#pragma once

#include "engine/render/MeshRenderer.hpp"

#include <map>

namespace Ferrowind
{
struct TemplateNode;

/// A glTF file as a tree of objects below this one, named after its nodes, with a `MeshRenderer` wherever there is a
/// mesh. It draws the contact shadows of its bones itself.
///
///     <Model src="Models/Fighter.glb" layer="Avatar" component="Animator">
///       <Node name="head" bind="head"/>
///       <Material name="kimono" color="blue" texture="Textures/Gi.jpg" tiling="1" offset="0" outline="0.006"/>
///     </Model>
///
/// A skinned model below another that has all of its joints is a garment: it follows that one's bones.
class Model : public Visual
{
public:
    static std::shared_ptr<const ModelData> Load(std::string_view address);

    /// Makes the objects; once only.
    void Build(std::shared_ptr<const ModelData> modelData);

    const ModelData& Data() const { return *data; }

    /// The objects of the data's nodes, in the same order.
    const std::vector<Ref<Object>>& Nodes() const { return nodes; }
    std::optional<int> IndexOf(std::string_view nodeName) const;

    /// For each joint, from the mesh's space to the world.
    std::vector<Mat4> JointMatrices(std::span<const ModelData::Joint> joints) const;

    void AddTo(View& view, const Mat4& world) override;
    void Describe(Fields& fields) override;

private:
    /// Which model a garment was last found to be worn on, and the index there of each of its nodes.
    struct Fitting
    {
        Ref<Model> outer;
        bool hadOuter = false;
        const Model* wearer = nullptr; ///< None when the model moves itself.
        std::vector<int> bones;
    };

    void BuildNode(int index, Object& parent);
    void ChangeMaterials(const TemplateNode& element);
    const Model& Wearer() const;
    /// Where each node is in the world, in the order of the data's nodes.
    std::vector<Mat4> NodeWorlds() const;
    void PlaceNode(int index, const Object& parent, const Mat4& parentWorld, std::vector<Mat4>& worlds) const;

    std::shared_ptr<const ModelData> data = std::make_shared<ModelData>();
    std::vector<Ref<Object>> nodes;
    std::map<std::string_view, int> indices;
    mutable std::optional<Fitting> fitted;
};
}
