// The fighters themselves: a model for each physique and detail, the skins, the belts, and the lists of both.

#include "content_builder/fighters/Addresses.hpp"
#include "content_builder/fighters/MenuIdle.hpp"
#include "content_builder/fighters/Wardrobe.hpp"
#include "content_builder/frame/Job.hpp"
#include "content_builder/mesh/Mesher.hpp"

namespace Ferrowind::Builder
{
namespace
{
using namespace Addresses;

// The mesh is taken by value and moved into the primitive, so a caller that passes a member of a
// const Body leaves that Body as it was. Every primitive made here gets BodyOutline, and the
// texture is only an address, not the image itself.
Primitive Painted(Mesh mesh, const char* material, std::string texture)
{
    return {std::move(mesh), {.name = material, .texture = std::move(texture), .outline = BodyOutline}};
}

// The first mesh is a copy that grows by the second and is handed back, so both of the caller's
// meshes stay untouched.
Mesh Joined(Mesh first, const Mesh& second)
{
    first.Append(second);
    return first;
}

/// In a fight one renderer draws everything; in the menus each piece can be hidden by itself.
Model BodyModel(const Body& body, Physique physique, Detail detail)
{
    const std::string skin = Texture("Skins", SkinName(physique, DefaultSkin));
    const std::string gi = Texture("Defaults", Variant(DefaultGi, physique, detail));
    const std::string belt = Texture("Belts", BeltName(1));
    Model model = SkeletonModel();
    if (detail == Detail::Fight)
    {
        // Jacket with trousers and belt with its ends share a material, so each pair becomes one
        // primitive. The node therefore holds three primitives instead of five.
        model.nodes.push_back(
            {.name = "Fighter",
             .primitives = {Painted(body.skin, "body", skin), Painted(Joined(body.jacket, body.trousers), "kimono", gi),
                            Painted(Joined(body.belt, body.beltEnds), "belt", belt)}});
        return model;
    }
    model.nodes.push_back({.name = "Skin", .primitives = {Painted(body.skin, "body", skin)}});
    model.nodes.push_back({.name = "Jacket", .primitives = {Painted(body.jacket, "kimono", gi)}});
    model.nodes.push_back({.name = "Trousers", .primitives = {Painted(body.trousers, "kimono", gi)}});
    model.nodes.push_back({.name = "Belt", .primitives = {Painted(body.belt, "belt", belt)}});
    model.nodes.push_back({.name = "BeltEnds", .primitives = {Painted(body.beltEnds, "belt", belt)}});
    // This node carries no primitives; it adds only a name to the model.
    model.nodes.push_back({.name = "UpperBodyContainer"});
    // Only the menu model gets a clip, chosen by the frame of the physique; the fight branch has
    // returned before this.
    model.clips = {MenuIdleClip(physique.frame)};
    return model;
}

// Meshes the shape on a grid of half a centimetre, then cuts it down to 150 triangles. Normals
// come last and from the distance field, because simplifying moves the surface that they must fit.
Model ConnectionSign(const Anatomy& anatomy)
{
    constexpr std::size_t Triangles = 150;
    constexpr float Cell = 0.5f * Centimetre;
    const Shape shape = anatomy.Find("connectionSign");
    Mesh mesh = Surface(shape, Cell);
    Simplify(mesh, Triangles);
    TakeNormals(mesh, shape.distance, Cell);
    return {.nodes = {{.name = "Bars", .primitives = {Painted(mesh, "sign", "")}}}};
}

// Writes one line for each skin number from 1 to SkinCount: the number, a bar, then one name per
// physique, each after a space, and a closing semicolon. The names stand in the order of
// Physiques, so reordering that changes the columns.
void WriteSkinList(Output& out)
{
    std::string list;
    for (int skin = 1; skin <= SkinCount; ++skin)
    {
        list += fmt::format("{}|", skin);
        for (const Physique physique : Physiques)
        {
            list += " " + SkinName(physique, skin);
        }
        list += ";\n";
    }
    out.Bytes("Textures/Customize(Props)/Skins/skins.txt", list);
}

void WriteBelts(Output& out, const Wardrobe& wardrobe)
{
    constexpr int Quality = 95;
    std::string list;
    for (int level = 1; level <= BeltCount; ++level)
    {
        // The level fills both {0} places, so level 1 starts the line with "1|-|-|-|belt1|",
        // followed by the texture name that the image below is also stored under.
        list += fmt::format("{0}|-|-|-|belt{0}|{1}|Tiling X=1 Y=1 Offset X=0 Y=0;\n", level, BeltName(level));
        out.Jpeg(Texture("Belts", BeltName(level)), RenderSvg(wardrobe.BeltDrawing(level)), Quality);
    }
    // One image holds the opponent belts. It is drawn once, after the loop, and gets no line in
    // the list.
    out.Jpeg(Texture("Belts", "TX_CH_CoralBelt_BC"), RenderSvg(wardrobe.OpponentBeltsDrawing()), Quality);
    out.Bytes("Textures/Customize(Props)/Belts/belts.txt", list);
}

void PlanBodies(Plan& plan)
{
    // The jobs hold this pointer by value, which keeps the wardrobe alive after PlanBodies has
    // returned. It is const, so no job can swap or alter it through the pointer.
    const auto wardrobe = std::make_shared<const Wardrobe>(plan.Source(""));
    const std::vector inputs{plan.Source("bodies")};
    for (const Physique physique : Physiques)
    {
        for (const Detail detail : Details)
        {
            const std::string address =
                fmt::format("Models/Characters/SK_CH_{}_{}.glb", Token(detail), Token(physique));
            const auto sculpt = [=](Output& out) {
                out.Bytes(address, EncodeGlb(BodyModel(wardrobe->BodyOf(physique, detail), physique, detail)));
            };
            plan.Add({.name = address, .inputs = inputs, .run = sculpt});
        }
        // One job paints all the skins of a physique, whereas each model above has a job of its
        // own.
        const auto paint = [=](Output& out) {
            for (int skin = 1; skin <= SkinCount; ++skin)
            {
                out.Jpeg(Texture("Skins", SkinName(physique, skin)), RenderSvg(wardrobe->SkinDrawing(physique, skin)));
            }
        };
        plan.Add({.name = "skins of " + Token(physique), .inputs = inputs, .run = paint});
    }
    const auto sculptSign = [=](Output& out) {
        // The sign is the same for everyone, so its anatomy comes from a default physique.
        out.Bytes("Models/Characters/ConnectionSign.glb", EncodeGlb(ConnectionSign(wardrobe->AnatomyOf({}))));
    };
    plan.Add({.name = "connection sign", .inputs = inputs, .run = sculptSign});
    // The list is made from constants and names alone, so this job states no inputs.
    plan.Add({.name = "skin list", .run = WriteSkinList});
    plan.Add({.name = "belts", .inputs = inputs, .run = [=](Output& out) { WriteBelts(out, *wardrobe); }});
}

const RegisterJob job({"bodies", PlanBodies});
}
}
