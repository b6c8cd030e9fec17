/*
 * Writes a model as binary glTF by filling a tinygltf::Model and serialising it at the end.
 * GltfWriter adds the nodes with their meshes and materials, then the skin if a node needs one,
 * then the clips. The arrays of numbers all go through AddAccessor into one buffer. The parts
 * refer to each other by index, and a node keeps the index that it has in the source model, which
 * parents, joints and animation channels rely on.
 */
#include "content_builder/mesh/Model.hpp"

#include <fmt/format.h>
#include <glm/gtc/packing.hpp>
#include <sstream>
#include <tiny_gltf.h>

namespace Ferrowind::Builder
{
namespace
{
// Works for glm vectors of any length, as their components lie side by side. tinygltf keeps such
// numbers as doubles.
template <typename Vector>
std::vector<double> Doubles(const Vector& vector)
{
    return {&vector[0], &vector[0] + Vector::length()};
}

// glTF wants x, y, z, w, while glm's constructor takes w first. Naming the components makes this
// independent of how glm stores them.
glm::vec4 Components(glm::quat rotation)
{
    return {rotation.x, rotation.y, rotation.z, rotation.w};
}

template <typename Item>
int Push(std::vector<Item>& items, Item item)
{
    items.push_back(std::move(item));
    return static_cast<int>(items.size()) - 1;
}

// Takes one member out of the interleaved vertices, so that it can be written as a tightly packed
// array.
template <typename Value>
std::vector<Value> Column(const Mesh& mesh, Value Vertex::* member)
{
    std::vector<Value> values;
    values.reserve(mesh.vertices.size());
    for (const Vertex& vertex : mesh.vertices)
    {
        values.push_back(vertex.*member);
    }
    return values;
}

// The first vertex decides for the whole primitive, so a mesh must not mix weighted and rigid
// vertices. It must also have a vertex, which MakePrimitive makes sure of by refusing meshes
// without triangles.
bool IsSkinned(const Primitive& primitive)
{
    return primitive.mesh.vertices.front().weights != glm::vec4(0);
}

class GltfWriter
{
public:
    explicit GltfWriter(const Model& model) : model(model)
    {
        // Buffer 0 and scene 0 must exist before anything is added, since the other methods write
        // to the front of these lists.
        gltf.buffers.emplace_back();
        gltf.scenes.emplace_back();
        gltf.defaultScene = 0;
    }

    std::string Write()
    {
        for (const Node& node : model.nodes)
        {
            AddNode(node);
        }
        // AddNode has already written skin 0 into the nodes that need it. The skin itself follows
        // here, once, and is left out of rigid models.
        if (std::ranges::any_of(gltf.nodes, [](const tinygltf::Node& node) { return node.skin == 0; }))
        {
            AddSkin();
        }
        for (const Clip& clip : model.clips)
        {
            AddClip(clip);
        }
        std::ostringstream bytes;
        // The last two arguments ask for compact JSON and for the binary container.
        tinygltf::TinyGLTF().WriteGltfSceneToStream(&gltf, bytes, false, true);
        return bytes.str();
    }

private:
    template <typename Value>
    int AddAccessor(const std::vector<Value>& values, int type, int componentType = TINYGLTF_COMPONENT_TYPE_FLOAT)
    {
        // Each array starts where the one before ended, without padding. glTF wants offsets to be
        // multiples of the component's size, which holds because the element types used here all
        // take a multiple of 4 bytes. A type of another size would need padding.
        auto& data = gltf.buffers.front().data;
        tinygltf::BufferView view;
        view.buffer = 0;
        view.byteOffset = data.size();
        view.byteLength = values.size() * sizeof(Value);
        const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
        data.insert(data.end(), bytes, bytes + view.byteLength);

        tinygltf::Accessor accessor;
        accessor.bufferView = Push(gltf.bufferViews, view);
        accessor.type = type;
        accessor.componentType = componentType;
        accessor.count = values.size();
        return Push(gltf.accessors, accessor);
    }

    int AddPositions(const Mesh& mesh)
    {
        const std::vector<glm::vec3> positions = Column(mesh, &Vertex::position);
        // Starting from a real vertex keeps the origin out of the box if the mesh lies elsewhere.
        glm::vec3 low = positions.front();
        glm::vec3 high = low;
        for (const glm::vec3 position : positions)
        {
            low = glm::min(low, position);
            high = glm::max(high, position);
        }
        const int accessor = AddAccessor(positions, TINYGLTF_TYPE_VEC3);
        // glTF requires the bounds for positions, unlike for the other vertex attributes.
        gltf.accessors[accessor].minValues = Doubles(low);
        gltf.accessors[accessor].maxValues = Doubles(high);
        return accessor;
    }

    int AddMaterial(const Material& source)
    {
        tinygltf::Material material;
        material.name = source.name;
        material.pbrMetallicRoughness.baseColorFactor = Doubles(glm::vec4(source.colour, 1));
        // glTF takes a missing factor as 1, which is fully metallic.
        material.pbrMetallicRoughness.metallicFactor = 0;
        tinygltf::Value::Object extras{{"outline", tinygltf::Value(double{source.outline})}};
        if (!source.texture.empty())
        {
            // The address goes into the extras, as glTF's own texture slots want an index to a
            // texture in the file.
            extras["texture"] = tinygltf::Value(source.texture);
        }
        material.extras = tinygltf::Value(extras);
        if (source.unlit)
        {
            // Assigned, not appended, so that several unlit materials still list the extension
            // once.
            gltf.extensionsUsed = {"KHR_materials_unlit"};
            material.extensions["KHR_materials_unlit"] = tinygltf::Value(tinygltf::Value::Object{});
        }
        return Push(gltf.materials, material);
    }

    tinygltf::Primitive MakePrimitive(const Primitive& source)
    {
        const Mesh& mesh = source.mesh;
        // Checked first, because AddPositions and IsSkinned read the first vertex.
        if (mesh.indices.empty())
        {
            throw std::runtime_error(fmt::format("the mesh of \"{}\" is empty", source.material.name));
        }
        tinygltf::Primitive primitive;
        primitive.mode = TINYGLTF_MODE_TRIANGLES;
        primitive.material = AddMaterial(source.material);
        primitive.indices = AddAccessor(mesh.indices, TINYGLTF_TYPE_SCALAR, TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT);
        primitive.attributes["POSITION"] = AddPositions(mesh);
        primitive.attributes["NORMAL"] = AddAccessor(Column(mesh, &Vertex::normal), TINYGLTF_TYPE_VEC3);
        primitive.attributes["TEXCOORD_0"] = AddAccessor(Column(mesh, &Vertex::uv), TINYGLTF_TYPE_VEC2);
        primitive.attributes["COLOR_0"] = AddAccessor(Column(mesh, &Vertex::colour), TINYGLTF_TYPE_VEC3);
        if (IsSkinned(source))
        {
            primitive.attributes["WEIGHTS_0"] = AddAccessor(Column(mesh, &Vertex::weights), TINYGLTF_TYPE_VEC4);
            primitive.attributes["JOINTS_0"] =
                AddAccessor(Column(mesh, &Vertex::joints), TINYGLTF_TYPE_VEC4, TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE);
        }
        return primitive;
    }

    void AddNode(const Node& source)
    {
        tinygltf::Node node;
        node.name = source.name;
        node.translation = Doubles(source.translation);
        node.rotation = Doubles(Components(source.rotation));
        tinygltf::Value::Object extras;
        if (source.shadow > 0)
        {
            extras["shadow"] = tinygltf::Value(double{source.shadow});
        }
        if (source.hidden)
        {
            extras["hidden"] = tinygltf::Value(true);
        }
        node.extras = extras.empty() ? tinygltf::Value() : tinygltf::Value(extras);
        if (!source.primitives.empty())
        {
            tinygltf::Mesh mesh;
            for (const Primitive& primitive : source.primitives)
            {
                mesh.primitives.push_back(MakePrimitive(primitive));
            }
            node.mesh = Push(gltf.meshes, mesh);
            // One skin serves the whole node, so its primitives must all be skinned or all rigid.
            // -1 means no skin.
            node.skin = IsSkinned(source.primitives.front()) ? 0 : -1;
        }
        // The parent must already be in the list, hence parents first; `at` throws if it comes
        // later. Nodes without a parent become roots of the scene.
        const int index = Push(gltf.nodes, node);
        (source.parent < 0 ? gltf.scenes.front().nodes : gltf.nodes.at(source.parent).children).push_back(index);
    }

    void AddSkin()
    {
        tinygltf::Skin skin;
        std::vector<glm::mat4> inverseBinds;
        for (int joint = 0; joint < model.jointCount; ++joint)
        {
            const Node& node = model.nodes[joint];
            const glm::mat4 local = glm::translate(glm::mat4(1), node.translation) * glm::mat4_cast(node.rotation);
            // Undoes the joint's place in the model: first the parent's, then its own. If a joint
            // is 0.5 above a parent at height 1, its matrix moves points down by 1.5. A joint's
            // parent must therefore be an earlier joint.
            inverseBinds.push_back(glm::inverse(local) * (node.parent < 0 ? glm::mat4(1) : inverseBinds[node.parent]));
            // Joint numbers equal node indices, so the vertices' joints can be written unchanged.
            skin.joints.push_back(joint);
        }
        skin.inverseBindMatrices = AddAccessor(inverseBinds, TINYGLTF_TYPE_MAT4);
        gltf.skins.push_back(skin);
    }

    // Tracks with the same length and number of keys share one accessor, even across clips.
    int KeyTimes(float length, std::size_t keys)
    {
        const auto [found, isNew] = keyTimes.try_emplace({length, keys});
        if (isNew)
        {
            std::vector<float> times(keys);
            for (std::size_t key = 1; key < keys; ++key)
            {
                // Five keys over 2 seconds fall at 0, 0.5, 1, 1.5 and 2. The share is worked out
                // first, so the last key falls on the length exactly. A single key stays at 0 and
                // avoids a division by zero.
                times[key] = length * (static_cast<float>(key) / static_cast<float>(keys - 1));
            }
            found->second = AddAccessor(times, TINYGLTF_TYPE_SCALAR);
            // glTF requires the bounds for key times. The accessor just added is the last one.
            gltf.accessors.back().minValues = {0};
            gltf.accessors.back().maxValues = {times.back()};
        }
        return found->second;
    }

    template <typename Key>
    void AddChannel(const Clip& clip, const Track& track, const char* path, const std::vector<Key>& keys)
    {
        // Without a channel the node keeps its own translation or rotation during the clip.
        // KeyTimes also relies on there being a key.
        if (keys.empty())
        {
            return;
        }
        const auto node = std::ranges::find(model.nodes, track.node, &Node::name);
        if (node == model.nodes.end())
        {
            throw std::runtime_error(fmt::format("the clip \"{}\" moves an unknown \"{}\"", clip.name, track.node));
        }
        tinygltf::AnimationSampler sampler;
        sampler.input = KeyTimes(clip.length, keys.size());
        sampler.output = AddAccessor(keys, Key::length() == 3 ? TINYGLTF_TYPE_VEC3 : TINYGLTF_TYPE_VEC4);
        tinygltf::AnimationChannel channel;
        channel.sampler = Push(gltf.animations.back().samplers, sampler);
        // The position in the model serves as the glTF index, because Write has added the nodes in
        // the same order.
        channel.target_node = static_cast<int>(node - model.nodes.begin());
        channel.target_path = path;
        gltf.animations.back().channels.push_back(channel);
    }

    void AddClip(const Clip& clip)
    {
        gltf.animations.emplace_back().name = clip.name;
        for (const Track& track : clip.tracks)
        {
            std::vector<glm::vec4> rotations;
            for (const glm::quat rotation : track.rotations)
            {
                // Of a rotation's two forms, take the one that is nearer to the key before.
                const glm::vec4 key = Components(glm::normalize(rotation));
                // q and -q are the same turn, but blending the four numbers across a change of
                // sign would go the long way round. After (0, 0, 0, 1) the key (0, 0, -0.1, -0.99)
                // has a negative product and is stored as (0, 0, 0.1, 0.99). The comparison uses
                // the stored key, so a flip carries on to the next ones.
                rotations.push_back(rotations.empty() || glm::dot(rotations.back(), key) >= 0 ? key : -key);
            }
            AddChannel(clip, track, "translation", track.translations);
            AddChannel(clip, track, "rotation", rotations);
        }
    }

    const Model& model;
    tinygltf::Model gltf;
    // The accessor for each pair of clip length and number of keys.
    std::map<std::pair<float, std::size_t>, int> keyTimes;
};
}

// Throws if a primitive has no triangles or a clip names a node that the model lacks.
std::string EncodeGlb(const Model& model)
{
    return GltfWriter(model).Write();
}
}
