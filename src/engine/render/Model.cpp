/*
 * Turns loaded model data into live objects and answers where its bones are. `Build` makes one
 * object per node, and `nodes` keeps the order of the data, so one index serves both. When drawn,
 * each `MeshRenderer` asks for `JointMatrices`, which uses the bones of this model or, for a
 * garment, those that `Wearer` finds above it. Nodes may vanish or be moved after building, so
 * every use of them checks for that. `AddTo` draws only the soft shadows on the floor.
 */
#include "engine/render/Model.hpp"

#include "engine/content/Attributes.hpp"
#include "engine/content/Content.hpp"

namespace Ferrowind
{
namespace
{
constexpr Color ShadowColor{0.01f, 0.02f, 0.07f, 0.42f};
constexpr float ShadowLift = 0.012f;   // Above the floor and what is painted on it.
constexpr float ShadowReach = 1.5f;    // From this height a bone casts none.
constexpr float ShadowSoftness = 2.3f; // How far past its radius a shadow fades out.
}

DODU_COMPONENT(Model);

std::shared_ptr<const ModelData> Model::Load(std::string_view address)
{
    Content& content = Content::Current();
    return content.Cached<const ModelData>(address, [&](const std::filesystem::path& file) {
        return ModelData::FromFile(file, [&](const std::string& texture) { return content.LoadTexture(texture); });
    });
}

// The order matters: `ChangeMaterials` searches renderers that exist only once `Build` has run.
void Model::Describe(Fields& fields)
{
    if (const auto address = fields.Read<std::string>("src"))
        Build(Load(*address));
    for (const TemplateNode* element : fields.TakeChildren("Material"))
        ChangeMaterials(*element);
}

void Model::Build(std::shared_ptr<const ModelData> modelData)
{
    if (!nodes.empty())
        throw std::logic_error("A model is built only once");
    data = std::move(modelData);
    nodes.resize(data->nodes.size());
    for (const int root : data->roots)
        BuildNode(root, GetObject());
}

void Model::BuildNode(int index, Object& parent)
{
    const ModelData::Node& node = data->nodes[index];
    Object& made = *(nodes[index] = Object::Create(node.name, parent));
    // The keys are views of names held in `data`, which therefore has to stay as it is. If two
    // nodes share a name, the first one built keeps it.
    indices.emplace(node.name, index);
    made.SetLocalPosition(node.pose.position);
    made.SetLocalRotation(node.pose.rotation);
    made.SetLocalScale(node.pose.scale);
    made.SetActive(!node.hidden);
    if (!node.parts.empty())
        made.AddComponent<MeshRenderer>(*this, node);
    for (const int child : node.children)
        BuildNode(child, made);
}

// Changes every material of that name below this object, as several parts may each hold a copy,
// and fails when there is none.
void Model::ChangeMaterials(const TemplateNode& element)
{
    const Attributes attributes(element, {"name", "color", "texture", "tiling", "offset", "outline"});
    const auto name = attributes.Required<std::string>("name");
    bool found = false;
    for (const Ref<MeshRenderer>& renderer : GetObject().GetComponentsInChildren<MeshRenderer>())
    {
        for (Material& material : renderer->Materials())
        {
            if (material.name != name)
                continue;
            found = true;
            attributes.Setting("color", material.color);
            attributes.Setting("texture", material.texture);
            attributes.Setting("tiling", material.tiling);
            attributes.Setting("offset", material.offset);
            attributes.Setting("outline", material.outline);
        }
    }
    if (!found)
        element.Fail("the model has no material " + name);
}

std::optional<int> Model::IndexOf(std::string_view nodeName) const
{
    const auto found = indices.find(nodeName);
    return found == indices.end() ? std::nullopt : std::optional(found->second);
}

/// The model whose bones move this one: itself, unless it is a garment. Found again only when the model above changes.
const Model& Model::Wearer() const
{
    const Ref<Object> parent = GetObject().Parent();
    const Ref<Model> outer = parent ? parent->GetComponentInParents<Model>() : nullptr;
    // `hadOuter` tells a model that never had another above it from one whose outer model has
    // since gone and left an empty reference.
    if (fitted && fitted->outer == outer && bool(outer) == fitted->hadOuter)
        return fitted->wearer ? *fitted->wearer : *this;

    // Stored without a wearer before the search, so that every early return below is remembered as
    // "moves itself".
    fitted = Fitting{.outer = outer, .hadOuter = bool(outer)};
    bool skinned = false;
    for (const ModelData::Node& node : data->nodes)
        for (const ModelData::Joint& joint : node.joints)
        {
            // A single joint unknown to the outer model is enough to make this one move by its own
            // bones.
            if (!outer || !outer->IndexOf(data->nodes[joint.node].name))
                return *this;
            skinned = true;
        }
    // A model without joints, such as a prop held in a hand, is no garment and keeps its own
    // nodes.
    if (!skinned)
        return *this;
    fitted->wearer = outer.Get();
    // Nodes that the outer model lacks get -1. No joint is among them, since the loop above has
    // found every joint there.
    for (const ModelData::Node& node : data->nodes)
        fitted->bones.push_back(outer->IndexOf(node.name).value_or(-1));
    return *outer;
}

std::vector<Mat4> Model::NodeWorlds() const
{
    const Mat4 own = GetObject().WorldMatrix();
    // Starting from the model's own matrix gives a usable place to any node that `PlaceNode`
    // skips.
    std::vector<Mat4> worlds(nodes.size(), own);
    for (const int root : data->roots)
        PlaceNode(root, GetObject(), own, worlds);
    return worlds;
}

/// Parents come before their children, so that each node costs one product.
void Model::PlaceNode(int index, const Object& parent, const Mat4& parentWorld, std::vector<Mat4>& worlds) const
{
    // Below a node that is gone nothing is visited, so its descendants in the data keep the
    // model's own matrix too.
    const Ref<Object>& node = nodes[index];
    if (!node)
        return;
    // A node moved elsewhere is placed where it now hangs.
    worlds[index] = node->Parent().Get() == &parent ? parentWorld * node->LocalMatrix() : node->WorldMatrix();
    for (const int child : data->nodes[index].children)
        PlaceNode(child, *node, worlds[index], worlds);
}

std::vector<Mat4> Model::JointMatrices(std::span<const ModelData::Joint> joints) const
{
    std::vector<Mat4> matrices;
    if (joints.empty())
        return matrices;
    // This has to come before `fitted->bones` is read, because it is what fills or renews
    // `fitted`.
    const Model& wearer = Wearer();
    const std::vector<Mat4> worlds = wearer.NodeWorlds();
    for (const ModelData::Joint& joint : joints)
    {
        const int bone = &wearer == this ? joint.node : fitted->bones[joint.node];
        // The inverse bind matrix leads from the mesh to the bone, and the bone's matrix on to the
        // world. If the bone's object is gone, this model's own place stands in for it.
        matrices.push_back((wearer.nodes[bone] ? worlds[bone] : GetObject().WorldMatrix()) * joint.inverseBind);
    }
    return matrices;
}

/// The floor is where the model's own object stands.
void Model::AddTo(View& view, const Mat4& world)
{
    // The shadows of a garment's bones are left to its wearer, or they would be drawn twice and
    // look darker.
    if (&Wearer() != this)
        return;
    const float floor = world[3].y;
    const float scale = glm::length(world[1]);
    const auto shadows = std::make_shared<Mesh>();
    for (std::size_t index = 0; index < nodes.size(); ++index)
    {
        if (data->nodes[index].shadowRadius <= 0 || !nodes[index] || !nodes[index]->IsActiveInHierarchy())
            continue;
        const Vec3 bone = nodes[index]->Position();
        // 0 on the floor or below it, 1 at the reach. At scale 1 a bone 0.75 up gives 0.5: its
        // shadow is 1.5 times as wide and has a quarter of the alpha, 0.105 in place of 0.42.
        const float height = std::max((bone.y - floor) / (ShadowReach * scale), 0.f);
        const float radius = data->nodes[index].shadowRadius * scale * ShadowSoftness * (1 + height);
        const Vec3 spot(bone.x, floor + ShadowLift, bone.z);
        // The quad faces -z when made, so the quarter turn about x lays it on the floor, facing
        // up.
        if (height < 1 && view.Sees(spot, radius))
            shadows->AddQuad({Vec2(-radius), Vec2(radius)}, {{0, 0}, {1, 1}},
                             ShadowColor.WithAlpha(ShadowColor.a * (1 - height) * (1 - height)),
                             glm::translate(Mat4(1), spot) * glm::mat4_cast(FromEuler({90, 0, 0})));
    }
    // All the shadows go out as one item, with their corners already in world space.
    if (!shadows->indices.empty())
        view.items.push_back({.mesh = shadows,
                              .material = {.shading = Shading::Unlit, .transparent = true},
                              .softDisc = true,
                              .onFloor = true});
}
}
