#pragma once

#include "engine/render/ModelData.hpp"
#include "engine/render/Visual.hpp"

namespace Ferrowind
{
class Model;

/// Draws a mesh in one or more parts, each with a material of this renderer's own: changing it changes no other.
class MeshRenderer : public Visual
{
public:
    MeshRenderer() = default;
    MeshRenderer(Model& model, const ModelData::Node& node);

    std::span<Material> Materials() { return materials; }

    /// The first one.
    Material& GetMaterial() { return materials.at(0); }

    void AddTo(View& view, const Mat4& world) override;

protected:
    void AddPart(const ModelData::Part& part);

private:
    Ref<Model> model;
    std::span<const ModelData::Joint> joints;
    std::vector<std::shared_ptr<const Mesh>> meshes;
    std::vector<Material> materials;
    float radius = 0;
};

/// An unlit rectangle that faces -z, such as a banner.
///
///     <Quad size="3 1" texture="Textures/Banner.png" color="#FFFFFF" transparent="false"/>
class Quad : public MeshRenderer
{
public:
    void Describe(Fields& fields) override;
};
}
