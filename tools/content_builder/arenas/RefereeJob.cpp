// The referee: a model for each row of arenas/referees.json, and his clips.

#include "content_builder/arenas/RefereeClips.hpp"
#include "content_builder/arenas/Region.hpp"
#include "content_builder/fighters/Addresses.hpp"
#include "content_builder/fighters/Wardrobe.hpp"
#include "content_builder/frame/Job.hpp"
#include "content_builder/frame/Sources.hpp"
#include "content_builder/mesh/Colour.hpp"
#include "content_builder/mesh/Mesher.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>

namespace Ferrowind::Builder
{
namespace
{
using Look = nlohmann::ordered_json;

// Throws if the row lacks the part, so a missing colour stops the build of that model.
glm::vec3 ColourOf(const Look& look, const char* part)
{
    return LinearColour(look.at(part).get<std::string>());
}

// Works on its own copy and multiplies, so shading already in the vertex colours survives and the
// wardrobe's mesh stays as it was.
Mesh Dyed(Mesh mesh, glm::vec3 colour)
{
    for (Vertex& vertex : mesh.vertices)
        vertex.colour *= colour;
    return mesh;
}

// Replaces the old colour instead of tinting it, so it has to come after Dyed, and a later call
// wins where two regions overlap.
void Paint(Mesh& mesh, const Region& region, glm::vec3 colour)
{
    Recolour(mesh, region, [colour](glm::vec3) { return colour; });
}

/// A shirt or blazer with a tie, and the green and yellow band that marks his right wrist.
Mesh Blazer(const Wardrobe& wardrobe, Physique physique, const Look& look)
{
    constexpr std::size_t Triangles = 1100;
    constexpr float Ease = 1.1f * Centimetre;
    Mesh coat = wardrobe.Garment("longRashGuard", physique);
    for (Vertex& vertex : coat.vertices)
    {
        // Moves the cloth outwards along its normals, to leave room over the body.
        vertex.position += vertex.normal * Ease;
        // The hem is let down and out, over the trousers.
        const float hem = (1 - glm::smoothstep(1.03f, 1.25f, vertex.position.y)) *
                          (1 - glm::smoothstep(0.24f, 0.3f, std::abs(vertex.position.x)));
        // Scales about the origin: where `hem` is 1, a point at x 0.2 and height 1.0 goes to 0.23
        // and 0.94. The limit on x keeps the sleeves and hands out of it.
        vertex.position *= glm::mix(glm::vec3(1), glm::vec3(1.15f, 0.94f, 1.15f), hem);
    }
    // Comes before the painting, which cuts triangles along sharp edges; simplifying afterwards
    // could wear those edges away.
    Simplify(coat, Triangles);
    coat = Dyed(coat, ColourOf(look, "coat"));
    // Painted from the outside in: a darker V for the lapels, the pale shirt within it, then the
    // tie on top.
    Paint(coat, FrontRegion({{0, 1.14f}, {0.125f, 1.55f}, {-0.125f, 1.55f}}), ColourOf(look, "coat") * 0.6f);
    Paint(coat, FrontRegion({{0, 1.2f}, {0.09f, 1.55f}, {-0.09f, 1.55f}}), glm::vec3(0.9f));
    Paint(coat, FrontRegion({{0, 1.17f}, {0.026f, 1.22f}, {0.012f, 1.5f}, {-0.012f, 1.5f}, {-0.026f, 1.22f}}),
          ColourOf(look, "tie"));
    const glm::vec3 wrist = Skeleton()[Bone::RightHand].joint;
    // The arms slope down at 45 degrees in the rest pose, so this turn lays the box's x axis along
    // the forearm.
    const glm::mat4 cuff = glm::rotate(glm::translate(glm::mat4(1), wrist), glm::radians(45.f), {0, 0, 1});
    // The wider box goes first; the narrower one then covers its middle and leaves 4.5 cm on
    // either side.
    Paint(coat, BoxRegion(glm::scale(cuff, {0.26f, 0.2f, 0.2f})), LinearColour("#1FA05A"));
    Paint(coat, BoxRegion(glm::scale(cuff, {0.17f, 0.2f, 0.2f})), LinearColour("#FFD43B"));
    return coat;
}

/// Bound to the head's bone, so that it can be drawn together with the clothes.
Mesh Hair(const Wardrobe& wardrobe, const std::string& id)
{
    const Mesh& rigid = wardrobe.Headwear(wardrobe.Find(id).values.at("shape"), Gender::Male, Detail::Fight);
    // The headwear is modelled round its own origin, so it is moved to the head's place in the
    // rest pose before it is bound.
    Mesh hair = Transformed(rigid, glm::translate(glm::mat4(1), HeadCentre));
    for (Vertex& vertex : hair.vertices)
    {
        // The first slot carries the full weight; the joints in the other three have no effect.
        vertex.joints = {static_cast<int>(Bone::Head), 0, 0, 0};
        vertex.weights = {1, 0, 0, 0};
    }
    return hair;
}

Model RefereeModel(const Wardrobe& wardrobe, const Look& look)
{
    const Physique physique{Gender::Male, static_cast<Frame>(look.at("frame").get<int>())};
    const Body& body = wardrobe.BodyOf(physique, Detail::Fight);
    // A copy, because the blazer outfit swaps it for the part above the socks.
    Mesh skin = body.skin;
    Mesh clothes = Dyed(body.trousers, ColourOf(look, "trousers"));
    // A `belt` entry chooses the fighter's jacket and belt; without one he wears the blazer and
    // socks. The trousers are shared.
    if (look.contains("belt"))
    {
        clothes.Append(Dyed(body.jacket, ColourOf(look, "coat")));
        clothes.Append(Dyed(body.belt, ColourOf(look, "belt")));
        clothes.Append(Dyed(body.beltEnds, ColourOf(look, "belt")));
    }
    else
    {
        clothes.Append(Blazer(wardrobe, physique, look));
        // Split returns the part where the function is negative first: a point at height 0.4 gives
        // -0.1 and becomes sock. Cutting the socks out of the skin avoids two surfaces in the same
        // place.
        const auto [socks, rest] = Split(body.skin, [](glm::vec3 point) { return point.y - 0.5f; });
        clothes.Append(Dyed(socks, LinearColour("#1B1D28")));
        skin = rest;
    }
    // A row can name several pieces, which share one colour; an empty list adds none.
    for (const std::string id : look.at("hair"))
        clothes.Append(Dyed(Hair(wardrobe, id), ColourOf(look, "hairColour")));

    const std::string face = Addresses::Texture("Skins", Addresses::SkinName(physique, look.at("skin")));
    // The skeleton's nodes come first and the referee's mesh is added after them, so the bones
    // keep their indices.
    Model model = SkeletonModel();
    model.nodes.push_back({.name = "Referee",
                           .primitives = {{skin, {.name = "body", .texture = face, .outline = BodyOutline}},
                                          {clothes, {.name = "clothes", .outline = BodyOutline}}}});
    return model;
}

// A clip's name becomes its file name, so renaming one in RefereeClips moves its output.
void WriteClips(Output& out)
{
    for (const Clip& clip : RefereeClips())
        out.Bytes("Clips/Referee/" + clip.name + ".glb", EncodeGlb(clip));
}

void PlanReferees(Plan& plan)
{
    // Shared with the jobs, which may run after this function has returned.
    const auto wardrobe = std::make_shared<const Wardrobe>(plan.Source(""));
    const Look looks = ReadJsonSource(plan.Source("arenas/referees.json"));
    for (const auto& [name, look] : looks.items())
    {
        const std::string address = "Models/Referee/" + name + ".glb";
        // Captures by value, since the address, the row and the pointer are all locals of this
        // loop or function.
        const auto dress = [=](Output& out) { out.Bytes(address, EncodeGlb(RefereeModel(*wardrobe, look))); };
        // The row's text is part of the job's settings, so an edit to one referee changes the
        // settings of his job alone.
        plan.Add({.name = address, .inputs = wardrobe->Inputs(), .settings = look.dump(), .run = dress});
    }
    // Names no inputs, because the clips come wholly from code.
    plan.Add({.name = "clips", .run = WriteClips});
}

const RegisterJob job({"referees", PlanReferees});
}
}
