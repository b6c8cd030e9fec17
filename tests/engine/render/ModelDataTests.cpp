/*
 * Writes a tiny binary glTF file by hand, loads it and checks what the loader makes of it. Load
 * wraps the JSON text and the three corners of one triangle into the file format. The first test
 * looks at the change of handedness and of colour space, and the second damages the JSON in one
 * way at a time and expects an error with the file's name.
 */
#include "engine/render/ModelData.hpp"

#include "Colors.hpp"
#include "base/Files.hpp"
#include "base/Strings.hpp"
#include "testing/Folders.hpp"

namespace Ferrowind::Testing
{
namespace
{
/// One triangle that faces +z, on a node that is moved along x and turned a quarter about y.
constexpr std::string_view Document = R"({"asset": {"version": "2.0"},
  "buffers": [{"byteLength": 36}], "bufferViews": [{"buffer": 0, "byteLength": 36}],
  "accessors": [{"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": 3}],
  "materials": [{"name": "kimono", "pbrMetallicRoughness": {"baseColorFactor": [0.214, 0, 1, 1]}, "extras": {"outline": 0.5}}],
  "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "material": 0}]}],
  "nodes": [{"name": "hand", "mesh": 0, "translation": [2, 0, 0], "rotation": [0, 0.70711, 0, 0.70711], "children": []}]})";

std::shared_ptr<ModelData> Load(std::string json)
{
    const auto bytesOf = [](const auto& value) {
        // Takes the raw bytes. For "BIN" that includes the closing zero, which makes up the four
        // bytes of the chunk's type.
        return std::string(reinterpret_cast<const char*>(&value), sizeof value);
    };
    const auto sizeOf = [&](std::size_t size) { return bytesOf(static_cast<std::uint32_t>(size)); };
    const float corners[] = {0, 0, 0, 1, 0, 0, 0, 1, 0};
    // Chunks must end on a multiple of four bytes, and JSON is filled up with spaces: 701 would
    // become 704.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    const std::string chunks = sizeOf(json.size()) + "JSON" + json + sizeOf(36) + bytesOf("BIN") + bytesOf(corners);

    const TemporaryFolder folder;
    // The header is 12 bytes long, and its length field counts the whole file, itself included.
    Files::Write(folder.Path() / "hand.glb", "glTF" + sizeOf(2) + sizeOf(12 + chunks.size()) + chunks);
    return ModelData::FromFile(folder.Path() / "hand.glb");
}

TEST(ModelData, MirrorsXAndKeepsTheFrontsInFront)
{
    // Copies the node, since the model that Load returns is gone at the end of this line.
    const ModelData::Node node = Load(std::string(Document))->nodes.at(0);
    EXPECT_EQ(node.pose.position, Vec3(-2, 0, 0));
    // In the file the quarter turn takes +z to +x; mirrored, that is -x.
    EXPECT_LT(glm::distance(node.pose.rotation * Vec3(0, 0, 1), {-1, 0, 0}), 1e-3f);

    const ModelData::Part& part = node.parts.at(0);
    EXPECT_EQ(part.mesh->vertices.at(1).position, Vec3(-1, 0, 0));
    // The file has no normals, so this one is worked out from the corners. Mirroring turns their
    // winding round, and without making up for that it would point to -z.
    EXPECT_EQ(part.mesh->vertices.at(1).normal, Vec3(0, 0, 1));
    // The file's colours are linear: 0.214 is about 0.5 in sRGB, while 0 and 1 stay.
    EXPECT_THAT(part.material.color, IsAbout(Color{0.5f, 0, 1, 1}));
    EXPECT_EQ(part.material.outline, 0.5f);
}

TEST(ModelData, ABrokenFileIsAnErrorThatNamesIt)
{
    // In order: more corners than the buffer holds, too few for a triangle, a mesh and a child
    // that do not exist, no positions, and text that is no JSON.
    const std::pair<const char*, const char*> damages[] = {
        {R"("count": 3)", R"("count": 6)"}, {R"("count": 3)", R"("count": 2)"},
        {R"("mesh": 0)", R"("mesh": 1)"},   {R"("children": [])", R"("children": [7])"},
        {R"("POSITION")", R"("NORMAL")"},   {"{", "["},
    };
    for (const auto& [sound, broken] : damages)
        EXPECT_THAT([&] { Load(Strings::Replace(std::string(Document), sound, broken)); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("hand.glb")))
            << broken;
}
}
}
