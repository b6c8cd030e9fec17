/*
 * Turns the tables, drawings and shapes of the source folder into dressed fighters. The
 * constructor reads the palette and the cosmetics tables at once, while anatomies, bodies,
 * garments and headwear go through memos that make them on request. Dress pairs meshes with
 * textures and returns a Figure still in its resting pose, which Figure::Posed deforms into a
 * Tableau. The drawing methods return expanded SVG text, and that same text is the key under which
 * Texture keeps its pictures. An unknown id, row or expression throws.
 */
#include "content_builder/fighters/Wardrobe.hpp"

#include "content_builder/frame/Sources.hpp"
#include "content_builder/mesh/Colour.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Ferrowind::Builder
{
namespace
{
using Kind = Cosmetic::Kind;

constexpr std::pair<Kind, const char*> Tables[] = {{Kind::Gi, "gis.json"},
                                                   {Kind::Top, "tops.json"},
                                                   {Kind::Hair, "hair.json"},
                                                   {Kind::Accessory, "accessories.json"},
                                                   {Kind::Tattoo, "tattoos.json"}};

/// A row of a table, with the table's defaults for what it leaves out.
SvgParameters RowOf(const nlohmann::ordered_json& table, const std::string& key)
{
    SvgParameters row = table.at("rows").at(key);
    // merge adds only the keys that the row lacks, so the row's own values win: a row {a: 1} with
    // defaults {a: 2, b: 3} becomes {a: 1, b: 3}.
    row.merge(table.at("defaults").get<SvgParameters>());
    return row;
}
}

Gender Cosmetic::Wearer() const
{
    // Whatever is not "female" counts as male, but a row without a "wearer", in itself or in its
    // defaults, throws.
    return values.at("wearer") == "female" ? Gender::Female : Gender::Male;
}

Tableau Figure::Posed(const Pose& pose, const glm::mat4& placement) const
{
    PerBone<glm::mat4> matrices = SkinMatrices(pose);
    // The tableau gets copies of the props, so one figure can be posed many times.
    Tableau tableau{skinned};
    for (int bone = 0; bone < BoneCount; ++bone)
    {
        // The placement stands on the left and so acts after the pose. It must be in the matrices
        // before the shadows, the skinned meshes and the headwear use them.
        matrices[bone] = placement * matrices[bone];
        if (const BoneInfo& info = Skeleton()[bone]; info.shadow > 0)
        {
            tableau.shadows.push_back({matrices[bone] * glm::vec4(info.joint, 1), info.shadow});
        }
    }
    for (Prop& prop : tableau.props)
    {
        prop.mesh = Deformed(std::move(prop.mesh), matrices);
    }
    for (Prop prop : onHead)
    {
        // Headwear is modelled round the origin, so it is first moved out to HeadCentre and then
        // carried by the head bone. With an unturned, unmoved head, a point at (0, 0.1, 0) lands
        // at (0, 1.76, 0.005). These props join the tableau after the loop above, which would
        // otherwise deform them as well.
        prop.mesh = Transformed(std::move(prop.mesh), glm::translate(matrices[Bone::Head], HeadCentre));
        tableau.props.push_back(std::move(prop));
    }
    return tableau;
}

Wardrobe::Wardrobe(std::filesystem::path folder) : sourceFolder(std::move(folder))
{
    const auto palette = ReadJsonSource(sourceFolder / "cosmetics/palette.json");
    for (const auto& [kind, file] : Tables)
    {
        auto table = ReadJsonSource(sourceFolder / "cosmetics" / file);
        // The palette replaces defaults of the same name, and a row's own value still beats both.
        // This has to come before RowOf copies the defaults into the rows.
        table.at("defaults").update(palette);
        for (const auto& row : table.at("rows").items())
        {
            cosmetics.push_back({row.key(), kind, RowOf(table, row.key())});
        }
    }
}

std::vector<std::filesystem::path> Wardrobe::Inputs() const
{
    return {sourceFolder / "cosmetics", sourceFolder / "bodies"};
}

std::vector<std::filesystem::path> Wardrobe::ShapeInputs() const
{
    // These are the sources that AnatomyOf reads. Another file read there must be listed here too.
    return {sourceFolder / "cosmetics/shapes", sourceFolder / "bodies/shapes", sourceFolder / "bodies/physiques.json"};
}

const std::vector<Cosmetic>& Wardrobe::Cosmetics() const
{
    return cosmetics;
}

const Cosmetic& Wardrobe::Find(std::string_view id) const
{
    // The first match wins, so an id found in two tables means the one that comes earlier in
    // Tables. The reference stays valid as long as the wardrobe, because the list is filled only
    // in the constructor.
    const auto found = std::ranges::find(cosmetics, id, &Cosmetic::id);
    if (found == cosmetics.end())
    {
        throw std::runtime_error(fmt::format("there is no cosmetic \"{}\"", id));
    }
    return *found;
}

const Anatomy& Wardrobe::AnatomyOf(Physique physique) const
{
    const auto readSculptures = [&] {
        auto files = FilesUnder(sourceFolder / "bodies/shapes");
        std::ranges::copy(FilesUnder(sourceFolder / "cosmetics/shapes"), std::back_inserter(files));
        return Sculptures(files);
    };
    return *anatomies.Get(physique, [&] {
        // The constant key below makes all physiques share one set of sculptures, while the
        // measures differ with the physique's row.
        const auto measures = ReadJsonSource(sourceFolder / "bodies/physiques.json").at(Token(physique));
        return Anatomy(*sculptures.Get(true, readSculptures), measures.get<Measures>());
    });
}

const Body& Wardrobe::BodyOf(Physique physique, Detail detail) const
{
    return *bodies.Get({physique, detail}, [&] { return MakeBody(AnatomyOf(physique), detail); });
}

const Mesh& Wardrobe::Garment(const std::string& shape, Physique physique) const
{
    return *garments.Get({shape, physique}, [&] { return MakeGarment(AnatomyOf(physique), shape); });
}

const Mesh& Wardrobe::Headwear(const std::string& shape, Gender gender, Detail detail, HeadwearParts parts) const
{
    // One mesh serves all three frames, so it is fitted to the fullest face.
    return *headwear.Get({shape, gender, detail, parts},
                         [&] { return MakeHeadwear(AnatomyOf({gender, Frame::Heavy}), shape, detail, parts); });
}

std::string Wardrobe::Expand(const std::string& drawing, const SvgParameters& parameters) const
{
    return ExpandSvg(ReadSource(sourceFolder / drawing), parameters, (sourceFolder / drawing).parent_path());
}

std::string Wardrobe::SkinDrawing(Physique physique, int skin, const Cosmetic* tattoo,
                                  const std::string& expression) const
{
    SvgParameters parameters = RowOf(ReadJsonSource(sourceFolder / "bodies/skins.json"), std::to_string(skin));
    const auto faces = ReadJsonSource(sourceFolder / "bodies/faces.json");
    if (!expression.empty())
    {
        if (!faces.at("expressions").contains(expression))
        {
            throw std::runtime_error(fmt::format("there is no expression \"{}\"", expression));
        }
        parameters.merge(faces.at("expressions").at(expression).get<SvgParameters>());
    }
    // The first value merged stays, so the order is the ranking: the skin's row, then the
    // expression, then the face's own row. Merged after the face, an expression could not change
    // anything that the face already sets.
    parameters.merge(RowOf(faces, Token(physique)));
    parameters["tattoo"] = tattoo ? Drawing(*tattoo) : "";
    return Expand("bodies/paint/skin.svg", parameters);
}

std::vector<std::string> Wardrobe::Expressions() const
{
    const auto faces = ReadJsonSource(sourceFolder / "bodies/faces.json");
    std::vector<std::string> names;
    for (const auto& expression : faces.at("expressions").items())
    {
        names.push_back(expression.key());
    }
    return names;
}

std::string Wardrobe::BeltDrawing(int level) const
{
    return Expand("bodies/paint/belt.svg",
                  RowOf(ReadJsonSource(sourceFolder / "bodies/belts.json"), std::to_string(level)));
}

std::string Wardrobe::OpponentBeltsDrawing() const
{
    constexpr int CoralLevel = 28;
    // The expanded belt is itself a parameter here, so one SVG text is nested in another, as a
    // tattoo is in the skin.
    return Expand("bodies/paint/opponent-belts.svg", {{"belt", BeltDrawing(CoralLevel)}});
}

std::string Wardrobe::Drawing(const Cosmetic& cosmetic) const
{
    return Expand("cosmetics/paint/" + cosmetic.values.at("drawing") + ".svg", cosmetic.values);
}

std::shared_ptr<const Bitmap> Wardrobe::Texture(const std::string& drawing) const
{
    // All the textures together would fill half a gigabyte, so only the latest are kept.
    constexpr std::size_t MostKept = 32;
    std::unique_lock lock(texturesMutex);
    const auto kept = std::ranges::find_if(recentTextures, [&](const auto& entry) { return entry.first == drawing; });
    if (kept != recentTextures.end())
    {
        // The front of the list is the latest used. splice moves the entry there without copying
        // it.
        recentTextures.splice(recentTextures.begin(), recentTextures, kept);
        return kept->second;
    }
    // Rendering happens outside the lock, so that other threads can fetch or render their textures
    // meanwhile.
    lock.unlock();
    const auto texture = std::make_shared<const Bitmap>(RenderSvg(drawing));
    lock.lock();
    recentTextures.emplace_front(drawing, texture);
    // Drops the entry at the back, the one unused for longest, once there are 33. The minimum
    // keeps a shorter list from being padded with empty entries: 5 stay 5. A dropped picture lives
    // on for whoever still holds its pointer.
    recentTextures.resize(std::min(recentTextures.size(), MostKept));
    return texture;
}

Figure Wardrobe::Dress(const Outfit& outfit) const
{
    Figure figure;
    const auto wear = [&](const char* name, const Mesh& mesh, const std::string& drawing) {
        figure.skinned.push_back({.name = name, .mesh = mesh, .texture = Texture(drawing), .outline = BodyOutline});
    };
    // The gi and the tattoo are only remembered in the loop, since trousers, jacket and skin are
    // made after it. If the items name several, the last one counts.
    const Cosmetic* gi = &Find(DefaultGi);
    const Cosmetic* tattoo = nullptr;
    bool hasJacket = outfit.jacket;
    for (const std::string& id : outfit.items)
    {
        const Cosmetic& item = Find(id);
        switch (item.kind)
        {
        case Kind::Gi: gi = &item; break;
        case Kind::Tattoo: tattoo = &item; break;
        case Kind::Top:
            wear("top", Garment(item.values.at("shape"), outfit.physique), Drawing(item));
            // A top removes the jacket even if the outfit asks for one, and wherever it stands
            // among the items. The trousers still come from the gi.
            hasJacket = false;
            break;
        case Kind::Hair:
        case Kind::Accessory:
            // Beards are of the kind Hair too, so they take the hair's colour.
            figure.onHead.push_back({.mesh = Headwear(item.values.at("shape"), outfit.physique.gender, outfit.detail),
                                     .texture = Texture(Drawing(item)),
                                     .colour = item.kind == Kind::Hair ? LinearColour(outfit.hairColour) : glm::vec3(1),
                                     .outline = HeadwearOutline});
            break;
        }
    }

    const Body& body = BodyOf(outfit.physique, outfit.detail);
    wear("skin", body.skin, SkinDrawing(outfit.physique, outfit.skin, tattoo, outfit.expression));
    wear("trousers", body.trousers, Drawing(*gi));
    if (hasJacket)
    {
        wear("jacket", body.jacket, Drawing(*gi));
    }
    if (outfit.beltLevel > 0)
    {
        wear("belt", body.belt, BeltDrawing(outfit.beltLevel));
        // Two props share the name "belt", so code that picks props by name meets both.
        wear("belt", body.beltEnds, BeltDrawing(outfit.beltLevel));
    }
    return figure;
}
}
