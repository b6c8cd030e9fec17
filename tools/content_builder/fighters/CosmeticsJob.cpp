// Everything that a fighter can wear: textures, meshes and wardrobe tiles. The game names a texture for each physique
// and detail, and a mesh for each item; most of those names are aliases.

#include "content_builder/fighters/Addresses.hpp"
#include "content_builder/fighters/Tiles.hpp"
#include "content_builder/frame/Job.hpp"

#include <set>

namespace Ferrowind::Builder
{
namespace
{
using namespace Addresses;
using Kind = Cosmetic::Kind;

/// One mesh of a shape: the prefix of its names, and whom it fits.
struct Fitting
{
    std::string prefix;
    // Left at its default for an accessory, whose model takes its genders from a loop in ModelOf
    // instead.
    Physique physique;
    Detail detail = Detail::Menu;
};

// Every variant of a gi shares one picture, so the order matters: the first address becomes the
// file and the rest point to it. A default gi is also listed under "Defaults", where BodyModel
// looks for its texture; its first address is still one under "Kimonos".
std::vector<std::string> GiAddresses(const std::string& id)
{
    std::vector<std::string> addresses;
    for (const Physique physique : Physiques)
    {
        for (const Detail detail : Details)
        {
            addresses.push_back(Texture("Kimonos", Variant(id, physique, detail)));
            if (id == DefaultGi)
            {
                addresses.push_back(Texture("Defaults", Variant(id, physique, detail)));
            }
        }
    }
    return addresses;
}

// Decides how many meshes an item needs: a top one per physique, hair one per detail, an accessory
// a single one. A gi gets an empty list, since it only changes the texture of the body's own
// cloth. Textures, models and aliases all follow from this list, so they agree on the prefixes.
std::vector<Fitting> FittingsOf(const Cosmetic& cosmetic)
{
    std::vector<Fitting> fittings;
    if (cosmetic.kind == Kind::Top)
    {
        for (const Physique physique : Physiques)
        {
            fittings.push_back({fmt::format("SK_CP_HR_{}_", Token(physique)), physique});
        }
    }
    if (cosmetic.kind == Kind::Hair)
    {
        for (const Detail detail : Details)
        {
            const Gender gender = cosmetic.Wearer();
            // Hair depends on the wearer's gender alone, so the rest of the physique keeps its
            // defaults and is not read later.
            fittings.push_back({fmt::format("ST_CP_{}_{}_", Token(detail), Token(gender)), {gender}, detail});
        }
    }
    if (cosmetic.kind == Kind::Accessory)
    {
        fittings.push_back({"ST_CP_HR_"});
    }
    return fittings;
}

/// The first is the file, the others are its aliases.
std::vector<std::string> TextureAddresses(const Cosmetic& cosmetic)
{
    std::vector<std::string> addresses;
    if (cosmetic.kind == Kind::Accessory)
    {
        addresses.push_back(Texture("Acessories", cosmetic.id));
    }
    for (const Fitting& fitting : FittingsOf(cosmetic))
    {
        if (cosmetic.kind == Kind::Top)
        {
            addresses.push_back(Texture("UpperBodies", Variant(cosmetic.id, fitting.physique, fitting.detail)));
        }
        if (cosmetic.kind == Kind::Hair)
        {
            // The braces make a string of these two letters; parentheses would take the first as a
            // repeat count.
            const std::string letters{Letter(fitting.physique.gender), Letter(fitting.detail)};
            addresses.push_back(Texture("HairsBeards", cosmetic.id + "_" + letters));
        }
    }
    // A gi has no fittings, so the list gathered above is empty for it and is replaced as a whole.
    return cosmetic.kind == Kind::Gi ? GiAddresses(cosmetic.id) : addresses;
}

// The name is built from the shape and not from the item's id, so items that differ only in their
// picture share one file. The lookup throws if a cosmetic has no "shape", so this must not be
// called for one without a mesh.
std::string ModelAddress(const Cosmetic& cosmetic, const Fitting& fitting)
{
    return fmt::format("Models/Customizes/{}{}.glb", fitting.prefix, cosmetic.values.at("shape"));
}

Model ModelOf(const Wardrobe& wardrobe, const Cosmetic& cosmetic, const Fitting& fitting)
{
    const std::string& shape = cosmetic.values.at("shape");
    const auto headwear = [&](Gender gender) {
        const Mesh& mesh = wardrobe.Headwear(shape, gender, fitting.detail);
        return Node{.name = shape, .primitives = {{mesh, {.name = shape, .outline = HeadwearOutline}}}};
    };
    if (cosmetic.kind == Kind::Hair)
    {
        return {.nodes = {headwear(fitting.physique.gender)}};
    }
    if (cosmetic.kind == Kind::Accessory)
    {
        // The game has one model of an accessory for everyone, so it holds a fit for each head, and the hair that a
        // hat lets show of each; the game shows the one that fits the wearer, and dyes that hair as the wearer's own.
        Model model;
        for (const Gender gender : {Gender::Male, Gender::Female})
        {
            // The index that the next node will get, read before it is added, so that the hair can
            // name it as parent. If the men's fit is node 0 and has hair at node 1, the women's
            // fit is node 2; without that hair it is node 1.
            const int fit = static_cast<int>(model.nodes.size());
            const Mesh& worn = wardrobe.Headwear(shape, gender, fitting.detail, HeadwearParts::WithoutHair);
            // The men's fit starts visible and the women's hidden, so that the two do not show at
            // once.
            model.nodes.push_back({.name = std::string(gender == Gender::Male ? WornByMen : WornByWomen),
                                   .primitives = {{worn, {.name = shape, .outline = HeadwearOutline}}},
                                   .hidden = gender != Gender::Male});
            const Mesh& hair = wardrobe.Headwear(shape, gender, fitting.detail, HeadwearParts::HairOnly);
            // A hat without parts painted "d" yields an empty mesh here, and then no hair node is
            // added.
            if (!hair.indices.empty())
            {
                model.nodes.push_back(
                    {.name = std::string(HairUnderHat),
                     .parent = fit,
                     .primitives = {{hair, {.name = std::string(HairUnderHat), .outline = HeadwearOutline}}}});
            }
        }
        return model;
    }
    Model model = SkeletonModel();
    for (Node& bone : model.nodes)
    {
        // This runs before the garment is added, so only the nodes of the skeleton lose their
        // shadow and the garment keeps its default.
        bone.shadow = 0;
    }
    const Mesh& mesh = wardrobe.Garment(shape, fitting.physique);
    model.nodes.push_back({.name = shape, .primitives = {{mesh, {.name = shape, .outline = BodyOutline}}}});
    return model;
}

void WriteItem(Output& out, const Wardrobe& wardrobe, const Cosmetic& cosmetic)
{
    const std::vector<std::string> textures = TextureAddresses(cosmetic);
    // Guards the call to front, which is undefined on an empty list.
    if (!textures.empty())
    {
        out.Jpeg(textures.front(), *wardrobe.Texture(wardrobe.Drawing(cosmetic)));
    }
    for (std::size_t index = 1; index < textures.size(); ++index)
    {
        out.Alias(textures[index], textures.front());
    }
    for (const Fitting& fitting : FittingsOf(cosmetic))
    {
        // Each item gets a name of its own for the shared model. Two tops of one shape thus have
        // different prefab names that lead to the same file, which a separate job from
        // PlanCosmetics writes.
        out.Alias(fmt::format("Prefab/Customizes/{}{}.glb", fitting.prefix, cosmetic.id),
                  ModelAddress(cosmetic, fitting));
    }
    out.Png(fmt::format("Textures/Customize/{}.png", cosmetic.id), Tile(wardrobe, cosmetic));
}

void PlanCosmetics(Plan& plan)
{
    const auto wardrobe = std::make_shared<const Wardrobe>(plan.Source(""));
    // Addresses already planned. Several cosmetics can lead to one model, and without this set the
    // same file would be planned and written more than once.
    std::set<std::string> models;
    for (const Cosmetic& cosmetic : wardrobe->Cosmetics())
    {
        for (const Fitting& fitting : FittingsOf(cosmetic))
        {
            const std::string address = ModelAddress(cosmetic, fitting);
            // Capturing by value copies the cosmetic and the fitting themselves, although the loop
            // variables are references. The fitting needs this, as its list is a temporary that
            // ends with the loop.
            const auto sculpt = [=](Output& out) {
                out.Bytes(address, EncodeGlb(ModelOf(*wardrobe, cosmetic, fitting)));
            };
            // The insertion reports true only for a new address, so the first cosmetic with a
            // shape and prefix plans the model and later ones skip it.
            if (models.insert(address).second)
            {
                plan.Add({.name = address, .inputs = wardrobe->ShapeInputs(), .run = sculpt});
            }
        }
    }
    for (const Cosmetic& cosmetic : wardrobe->Cosmetics())
    {
        const auto paint = [=](Output& out) { WriteItem(out, *wardrobe, cosmetic); };
        // Painting an item states the wardrobe's Inputs, while a model above states only its
        // ShapeInputs, as ModelOf uses no drawing.
        plan.Add({.name = cosmetic.id, .inputs = wardrobe->Inputs(), .run = paint});
    }
}

const RegisterJob job({"cosmetics", PlanCosmetics});
}
}
