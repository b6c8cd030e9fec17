/*
 * Reads a binary glTF file into `ModelData`: nodes with their poses, meshes, materials and joints,
 * then animation clips. The constructor of `GltfReader` parses the file and makes its embedded
 * textures, and `Read` walks the nodes and then the animations. Nearly all numeric data passes
 * through `Values`, which checks an accessor against its buffer and gives four floats per element.
 * Since glTF is right-handed, x is mirrored in positions, normals, rotations, bind matrices and
 * clips alike, and the triangles are wound the other way; a change to one of these needs the same
 * change in the others. Any failure is thrown, and `FromFile` adds the file's name.
 */
#include "engine/render/ModelData.hpp"

#include <glm/gtc/color_space.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

#include <numeric>

namespace Ferrowind
{
namespace
{
/// Mirroring x turns glTF's right-handed space into ours.
constexpr Vec4 MirrorPoint{-1, 1, 1, 1};
// In x, y, z, w order. Mirroring x reverses turns about y and z but not those about x: a quarter
// turn about y, (0, 0.71, 0, 0.71), becomes (0, -0.71, 0, 0.71).
constexpr Vec4 MirrorRotation{1, -1, -1, 1};

void Require(bool condition, const char* complaint)
{
    if (!condition)
        throw std::runtime_error(complaint);
}

// Copies the bytes because they need not be aligned for `Number`. A normalized integer is divided
// by its largest value, so an unsigned byte of 255 gives 1.
template <class Number>
float ReadNumber(const unsigned char* bytes, bool normalized)
{
    Number number;
    std::memcpy(&number, bytes, sizeof number);
    return static_cast<float>(number) / (normalized ? static_cast<float>(std::numeric_limits<Number>::max()) : 1.f);
}

float ReadComponent(const unsigned char* bytes, const tinygltf::Accessor& accessor)
{
    switch (accessor.componentType)
    {
    case TINYGLTF_COMPONENT_TYPE_BYTE: return ReadNumber<std::int8_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return ReadNumber<std::uint8_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_SHORT: return ReadNumber<std::int16_t>(bytes, accessor.normalized);
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return ReadNumber<std::uint16_t>(bytes, accessor.normalized);
    // glTF normalizes only 8-bit and 16-bit integers, so the flag is ignored here and for floats.
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return ReadNumber<std::uint32_t>(bytes, false);
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return ReadNumber<float>(bytes, false);
    default: throw std::runtime_error("an accessor has an unknown component type");
    }
}

// Numbers that the file leaves out keep the fallback's value: an empty list gives the whole
// fallback, and three numbers leave its w alone.
Vec4 ToVec4(const std::vector<double>& numbers, Vec4 fallback)
{
    for (int i = 0; i < std::min(static_cast<int>(numbers.size()), 4); ++i)
        fallback[i] = static_cast<float>(numbers[i]);
    return fallback;
}

// Alpha is clamped but not converted, as it is no colour: a linear (0.5, 0.5, 0.5, 0.5) becomes
// about (0.74, 0.74, 0.74, 0.5).
Vec4 ToSrgb(Vec4 linear)
{
    return glm::convertLinearToSRGB(glm::clamp(linear, 0.f, 1.f));
}

// What is absent comes back as an empty value that is neither number, string nor true, so callers
// need only test the type. It is static because a reference to it is returned.
const tinygltf::Value& Hint(const tinygltf::Value& extras, const std::string& name)
{
    static const tinygltf::Value absent;
    return extras.Has(name) ? extras.Get(name) : absent;
}

float NumberHint(const tinygltf::Value& extras, const std::string& name, float fallback)
{
    return Hint(extras, name).IsNumber() ? static_cast<float>(Hint(extras, name).GetNumberAsDouble()) : fallback;
}

// Equal points give equal hashes, as the map requires. The uneven weights keep points with swapped
// coordinates apart: (1, 2, 0) sums to 8.42 and (2, 1, 0) to 5.71.
struct PointHash
{
    std::size_t operator()(Vec3 point) const { return std::hash<float>()(glm::dot(point, Vec3(1, 3.71f, 9.13f))); }
};

/// Gives every corner the mean direction of all the faces that meet at its point.
void ComputeHullNormals(Mesh& mesh)
{
    // Keyed by exact position, so vertices that were split for their uv or a hard crease still
    // share one sum.
    std::unordered_map<Vec3, Vec3, PointHash> sums;
    for (std::size_t face = 0; face < mesh.indices.size(); face += 3)
    {
        const auto point = [&](std::size_t corner) { return mesh.vertices[mesh.indices[face + corner]].position; };
        // Its length is twice the face's area, so large faces weigh more: one of area 2 counts
        // four times as much as one of area 0.5. It points outwards only because `ReadIndices` has
        // already reversed the winding.
        const Vec3 normal = glm::cross(point(1) - point(0), point(2) - point(0));
        for (std::size_t corner = 0; corner < 3; ++corner)
            sums.try_emplace(point(corner), 0.f).first->second += normal;
    }
    // A vertex that no face uses, or whose faces cancel out, keeps the default hull normal.
    for (Mesh::Vertex& vertex : mesh.vertices)
        if (const auto sum = sums.find(vertex.position); sum != sums.end() && glm::length(sum->second) > 0)
            vertex.hullNormal = glm::normalize(sum->second);
}

// Reads one file. It keeps only a reference to the texture source, which must live as long as the
// reader does.
class GltfReader
{
public:
    GltfReader(const std::filesystem::path& file, const ModelData::TextureSource& textures) : textures(textures)
    {
        tinygltf::TinyGLTF parser;
        // Has to be set before loading, so that the parser hands over the encoded pictures as they
        // are and `Texture` gets the bytes.
        parser.SetImageLoader(KeepImageBytes, nullptr);
        std::string error;
        std::string warning;
        const bool loaded = parser.LoadBinaryFromFile(&gltf, &error, &warning, file.string());
        Require(loaded, error.c_str());
        // Made once and in the file's order, so that materials naming the same image share one
        // texture.
        for (const tinygltf::Image& image : gltf.images)
            images.push_back(
                Texture::FromBytes({reinterpret_cast<const char*>(image.image.data()), image.image.size()}));
    }

    ModelData Read() const
    {
        ModelData model;
        std::vector<int> parentCounts(gltf.nodes.size());
        for (const tinygltf::Node& node : gltf.nodes)
        {
            model.nodes.push_back(ReadNode(node));
            // With one parent at most, nodes that form a ring are never reached from a root, so
            // recursion from the roots always ends. A child that does not exist makes `at` throw.
            for (const int child : node.children)
                Require(++parentCounts.at(child) == 1, "a node has two parents");
        }
        for (int node = 0; node < std::ssize(parentCounts); ++node)
            if (parentCounts[node] == 0)
                model.roots.push_back(node);
        for (const tinygltf::Animation& animation : gltf.animations)
            model.clips.push_back(ReadClip(animation));
        return model;
    }

private:
    static bool KeepImageBytes(tinygltf::Image* image, int, std::string*, std::string*, int, int,
                               const unsigned char* bytes, int size, void*)
    {
        image->image.assign(bytes, bytes + size);
        return true;
    }

    /// Every element as four numbers, a missing fourth being 1; a matrix gives its four columns.
    std::vector<Vec4> Values(int index) const
    {
        // An index of -1, which the parser uses for "none", makes `at` throw here, as it does for
        // the view and the buffer.
        const tinygltf::Accessor& accessor = gltf.accessors.at(index);
        const tinygltf::BufferView& view = gltf.bufferViews.at(accessor.bufferView);
        const std::vector<unsigned char>& bytes = gltf.buffers.at(view.buffer).data;
        const int components = tinygltf::GetNumComponentsInType(accessor.type);
        const int width = tinygltf::GetComponentSizeInBytes(accessor.componentType);
        const int stride = accessor.ByteStride(view);
        const std::size_t start = view.byteOffset + accessor.byteOffset;
        // The last element needs only its own bytes, not a full stride. Three tightly packed float
        // positions have a stride of 12 and need 2 * 12 + 3 * 4 = 36 bytes. The count is compared
        // with the buffer's size first, which bounds the product after it.
        Require(stride > 0 && accessor.count > 0 && accessor.count <= bytes.size() && start <= bytes.size() &&
                    start + (accessor.count - 1) * stride + components * width <= bytes.size(),
                "an accessor is empty or reaches past its buffer");

        std::vector<Vec4> values;
        for (std::size_t element = 0; element < accessor.count; ++element)
        {
            for (int component = 0; component < components; ++component)
            {
                // A new vector starts at every fourth component: a scalar or a position fills one,
                // a 4x4 matrix with its 16 components fills four.
                if (component % 4 == 0)
                    values.emplace_back(0, 0, 0, 1);
                values.back()[component % 4] =
                    ReadComponent(&bytes[start + element * stride + component * width], accessor);
            }
        }
        return values;
    }

    ModelData::Node ReadNode(const tinygltf::Node& source) const
    {
        // A pose stores translation, rotation and scale apart, and clips animate them apart.
        Require(source.matrix.empty(), "a node has a matrix in place of translation, rotation and scale");
        const Vec4 rotation = ToVec4(source.rotation, {0, 0, 0, 1}) * MirrorRotation;
        // glTF puts w last, while the `Quat` constructor takes it first. Scale has no sign to
        // change, because mirroring an axis leaves the stretch along it the same.
        ModelData::Node node{.name = source.name,
                             .pose = {ToVec4(source.translation, Vec4(0)) * MirrorPoint,
                                      Quat(rotation.w, Vec3(rotation)), ToVec4(source.scale, Vec4(1))},
                             .children = source.children,
                             .shadowRadius = NumberHint(source.extras, "shadow", 0),
                             .hidden = Hint(source.extras, "hidden") == tinygltf::Value(true)};
        // Joints come before the meshes, since `ReadMesh` limits joint numbers by their count.
        if (source.skin >= 0)
            node.joints = ReadJoints(gltf.skins.at(source.skin));
        if (source.mesh < 0)
            return node;
        for (const tinygltf::Primitive& primitive : gltf.meshes.at(source.mesh).primitives)
        {
            const Material material =
                primitive.material < 0 ? Material() : ReadMaterial(gltf.materials.at(primitive.material));
            const auto mesh = ReadMesh(primitive, node.joints.size());
            node.parts.push_back({mesh, material, mesh->Radius()});
        }
        return node;
    }

    std::vector<ModelData::Joint> ReadJoints(const tinygltf::Skin& skin) const
    {
        const std::vector<Vec4> columns = Values(skin.inverseBindMatrices);
        Require(skin.joints.size() <= Mesh::MaxJoints, "a skin has too many joints");
        Require(columns.size() >= skin.joints.size() * 4, "a skin lacks bind matrices");
        const Mat4 mirror = glm::scale(Mat4(1), Vec3(MirrorPoint));
        std::vector<ModelData::Joint> joints;
        for (const int node : skin.joints)
        {
            Require(node >= 0 && node < std::ssize(gltf.nodes), "a joint is no node");
            // Joint k takes columns 4k to 4k + 3. The matrix expects unmirrored points, so the
            // right-hand mirror undoes ours before it is applied and the left-hand one restores it
            // afterwards.
            joints.push_back({node, mirror * glm::make_mat4(&columns[joints.size() * 4].x) * mirror});
        }
        return joints;
    }

    // The positions settle the number of vertices, against which the indices are checked; the hull
    // normals need both. The other attributes are optional and come last.
    std::shared_ptr<Mesh> ReadMesh(const tinygltf::Primitive& primitive, std::size_t jointCount) const
    {
        Require(primitive.mode == TINYGLTF_MODE_TRIANGLES, "a mesh is not made of triangles");
        Require(primitive.attributes.contains("POSITION"), "a mesh has no positions");
        auto mesh = std::make_shared<Mesh>();
        for (const Vec4& position : Values(primitive.attributes.at("POSITION")))
            mesh->vertices.push_back({position * MirrorPoint});
        mesh->indices = ReadIndices(primitive, mesh->vertices.size());
        ComputeHullNormals(*mesh);

        using Vertex = Mesh::Vertex;
        // An absent attribute leaves the vertices as they are, and one with more elements than
        // there are positions makes `at` throw.
        const auto read = [&](const char* name, auto assign) {
            if (primitive.attributes.contains(name))
                for (std::size_t i = 0; const Vec4& value : Values(primitive.attributes.at(name)))
                    assign(mesh->vertices.at(i++), value);
        };
        // Done before "NORMAL" is read, so that a mesh without normals gets smooth ones.
        for (Vertex& vertex : mesh->vertices)
            vertex.normal = vertex.hullNormal;
        read("NORMAL", [](Vertex& vertex, Vec4 value) { vertex.normal = value * MirrorPoint; });
        // glTF measures v from the top of the picture, the engine from the bottom: 0.25 becomes
        // 0.75.
        read("TEXCOORD_0", [](Vertex& vertex, Vec4 value) { vertex.uv = {value.x, 1 - value.y}; });
        read("COLOR_0", [](Vertex& vertex, Vec4 value) { vertex.color = glm::round(ToSrgb(value) * 255.f); });
        // Scaled to add up to 1, so that (0.5, 0.25, 0, 0) becomes about (0.67, 0.33, 0, 0) and a
        // blend of joints does not shrink the mesh.
        read("WEIGHTS_0", [](Vertex& vertex, Vec4 value) { vertex.weights = value / glm::dot(value, Vec4(1)); });
        // Keeps each number within the skin's joints; without a skin they all become 0.
        read("JOINTS_0", [&](Vertex& vertex, Vec4 value) {
            vertex.joints = glm::clamp(value, 0.f, std::max(static_cast<float>(jointCount) - 1, 0.f));
        });
        return mesh;
    }

    std::vector<std::uint32_t> ReadIndices(const tinygltf::Primitive& primitive, std::size_t vertexCount) const
    {
        // A mesh without indices uses its vertices in order, 0, 1, 2 and so on. Otherwise the list
        // starts empty and `iota` does nothing.
        std::vector<std::uint32_t> indices(primitive.indices < 0 ? vertexCount : 0);
        std::iota(indices.begin(), indices.end(), 0);
        for (const Vec4& index : primitive.indices < 0 ? std::vector<Vec4>() : Values(primitive.indices))
        {
            Require(index.x >= 0 && index.x < static_cast<float>(vertexCount), "an index names no vertex");
            indices.push_back(static_cast<std::uint32_t>(index.x));
        }
        Require(indices.size() % 3 == 0, "a mesh ends within a triangle");
        // Mirroring has turned every triangle inside out; (0, 1, 2) becomes (0, 2, 1) to bring its
        // front back.
        for (std::size_t face = 0; face < indices.size(); face += 3)
            std::swap(indices[face + 1], indices[face + 2]);
        return indices;
    }

    Material ReadMaterial(const tinygltf::Material& source) const
    {
        const Vec4 color = ToSrgb(ToVec4(source.pbrMetallicRoughness.baseColorFactor, Vec4(1)));
        // Read ahead of the rest because it also decides the default rim: 1 for an outlined
        // material, 0 for others.
        const float outline = NumberHint(source.extras, "outline", 0);
        return {.name = source.name,
                .texture = ReadTexture(source),
                .color = {color.r, color.g, color.b, color.a},
                .shading = source.extensions.contains("KHR_materials_unlit") ? Shading::Unlit : Shading::Toon,
                .transparent = source.alphaMode == "BLEND",
                .cutOut = source.alphaMode == "MASK",
                .doubleSided = source.doubleSided,
                .outline = outline,
                .rim = NumberHint(source.extras, "rim", outline > 0 ? 1 : 0)};
    }

    // A texture named in the extras goes before the embedded one, provided there is a source to
    // load it. A material with neither gets none, but a named one that comes back null is an
    // error.
    TexturePtr ReadTexture(const tinygltf::Material& source) const
    {
        const tinygltf::Value& address = Hint(source.extras, "texture");
        const int embedded = source.pbrMetallicRoughness.baseColorTexture.index;
        const bool named = address.IsString() && textures;
        if (!named && embedded < 0)
            return nullptr;
        TexturePtr texture =
            named ? textures(address.Get<std::string>()) : images.at(gltf.textures.at(embedded).source);
        Require(texture != nullptr, fmt::format("the texture of material \"{}\" is missing", source.name).c_str());
        return texture;
    }

    // The clip is as long as its longest channel. `back` has something to return because `Values`
    // refuses an empty accessor.
    ClipPtr ReadClip(const tinygltf::Animation& animation) const
    {
        auto clip = std::make_shared<AnimationClip>();
        clip->name = animation.name;
        for (const tinygltf::AnimationChannel& source : animation.channels)
        {
            clip->channels.push_back(ReadChannel(source, animation.samplers.at(source.sampler)));
            clip->length = std::max(clip->length, clip->channels.back().times.back());
        }
        return clip;
    }

    // The channel names its node by name, not by index. Translations and rotations are mirrored
    // like the nodes' own poses, while scales stay as they are.
    AnimationClip::Channel ReadChannel(const tinygltf::AnimationChannel& source,
                                       const tinygltf::AnimationSampler& sampler) const
    {
        using Property = AnimationClip::Property;
        const std::string& path = source.target_path;
        Require(path == "translation" || path == "rotation" || path == "scale",
                "a clip moves something other than nodes");
        AnimationClip::Channel channel{.node = gltf.nodes.at(source.target_node).name,
                                       .stepped = sampler.interpolation == "STEP",
                                       .values = Values(sampler.output)};
        if (path != "translation")
            channel.property = path == "rotation" ? Property::Rotation : Property::Scale;
        if (path != "scale")
            for (Vec4& value : channel.values)
                value *= path == "rotation" ? MirrorRotation : MirrorPoint;
        for (const Vec4& time : Values(sampler.input))
            channel.times.push_back(time.x);
        // Cubic keys carry three values each, so two keys with six values fail here.
        Require(channel.times.size() == channel.values.size(), "a clip is neither linear nor stepped");
        return channel;
    }

    const ModelData::TextureSource& textures;
    tinygltf::Model gltf;
    std::vector<TexturePtr> images;
};
}

// Catches the standard library's exceptions along with those of `Require`, so that each one names
// the model at fault.
std::shared_ptr<ModelData> ModelData::FromFile(const std::filesystem::path& file, const TextureSource& textures)
{
    try
    {
        return std::make_shared<ModelData>(GltfReader(file, textures).Read());
    }
    catch (const std::exception& error)
    {
        throw std::runtime_error(fmt::format("Cannot read the model {}: {}", file.string(), error.what()));
    }
}
}
