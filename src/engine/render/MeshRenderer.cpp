/*
 * Hands the parts of a mesh to the view as separate items that share one placement, after a single
 * visibility test for them all. Renderers made by a `Model` ask it for joint matrices each time; a
 * `Quad` has no model and uses its own world matrix.
 */
#include "engine/render/MeshRenderer.hpp"

#include "engine/content/Fields.hpp"
#include "engine/render/Model.hpp"

namespace Ferrowind
{
DODU_COMPONENT(Quad);

// `joints` only points into the node, so the model data must outlive this renderer.
MeshRenderer::MeshRenderer(Model& model, const ModelData::Node& node) : model(model), joints(node.joints)
{
    for (const ModelData::Part& part : node.parts)
        AddPart(part);
}

void MeshRenderer::AddPart(const ModelData::Part& part)
{
    meshes.push_back(part.mesh);
    materials.push_back(part.material);
    radius = std::max(radius, part.radius);
}

void MeshRenderer::AddTo(View& view, const Mat4& world)
{
    const std::vector<Mat4> matrices = model ? model->JointMatrices(joints) : std::vector<Mat4>();

    // A bent body stays within twice its radius of where its first joint carries the origin.
    const Mat4& place = matrices.empty() ? world : matrices.front();
    // The longest axis counts, so that uneven scaling cannot make the sphere too small.
    const float scale = std::max({glm::length(place[0]), glm::length(place[1]), glm::length(place[2])});
    if (!view.Sees(place[3], radius * scale * (matrices.empty() ? 1.f : 2.f)))
        return;
    for (std::size_t part = 0; part < meshes.size(); ++part)
        view.items.push_back({meshes[part], materials[part], place, matrices});
}

void Quad::Describe(Fields& fields)
{
    // Centred on the origin, 1 by 1 unless a size is given.
    const auto mesh = std::make_shared<Mesh>();
    mesh->AddQuad(Rect::Around({0, 0}, fields.Read<Vec2>("size").value_or(Vec2(1))), {{0, 0}, {1, 1}}, Color::White());
    Material material{.shading = Shading::Unlit};
    fields.Setting("texture", material.texture);
    fields.Setting("color", material.color);
    fields.Setting("transparent", material.transparent);
    AddPart({mesh, material, mesh->Radius()});
}
}
