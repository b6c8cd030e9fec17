#include "content_builder/fighters/Tiles.hpp"

#include "content_builder/fighters/MenuIdle.hpp"

namespace Ferrowind::Builder
{
namespace
{
using Kind = Cosmetic::Kind;
constexpr glm::ivec2 TileSize(256);

/// Earrings show on an ear, with the hair of their picture; whatever else is worn on the head shows by itself.
bool IsShownAlone(const Cosmetic& cosmetic)
{
    return cosmetic.kind == Kind::Accessory && !cosmetic.values.contains("tileHair");
}

/// What the tile shows of the dressed fighter.
Tableau Subject(const Figure& dressed, Kind kind)
{
    Figure shown{.onHead = dressed.onHead};
    for (Prop prop : dressed.skinned)
    {
        if (kind == Kind::Gi || kind == Kind::Top)
        {
            if (prop.name != "skin" && prop.name != "trousers")
            {
                shown.skinned.push_back(prop);
            }
        }
        else if (prop.name == "skin")
        {
            const bool isChest = kind == Kind::Tattoo;
            const glm::vec3 centre = isChest ? glm::vec3(0, 1.33f, 0) : HeadCentre;
            const float radius = isChest ? 0.245f : 0.2f;
            prop.mesh = Cut(prop.mesh, [&](glm::vec3 point) { return glm::distance(point, centre) - radius; });
            shown.skinned.push_back(prop);
        }
    }
    Tableau tableau = shown.Posed(MenuIdlePose(Frame::Strong, 0));
    tableau.shadows.clear();
    return tableau;
}
}

Bitmap Tile(const Wardrobe& wardrobe, const Cosmetic& cosmetic)
{
    const float yaw = std::stof(cosmetic.values.at("tileYaw"));
    if (IsShownAlone(cosmetic))
    {
        // Men and women see the same picture of what they wear on the head, so it shows the thing alone, without a
        // head or the hair under it.
        const Figure worn{.onHead = {{.mesh = wardrobe.Headwear(cosmetic.values.at("shape"), Gender::Male, Detail::Menu,
                                                                HeadwearParts::WithoutHair),
                                      .texture = wardrobe.Texture(wardrobe.Drawing(cosmetic)),
                                      .outline = HeadwearOutline}}};
        Tableau tableau = worn.Posed(MenuIdlePose(Frame::Strong, 0));
        tableau.shadows.clear();
        // A hat from a little higher than a head, so that a band shows as a loop and a crown its top.
        return Photograph(tableau, Framing(tableau, yaw, std::stof(cosmetic.values.at("tilePitch")), TileSize));
    }
    Outfit outfit{.physique = {cosmetic.Wearer(), Frame::Lean},
                  .detail = Detail::Menu,
                  .beltLevel = cosmetic.kind == Kind::Gi ? 1 : 0,
                  .items = {cosmetic.id},
                  .hairColour = "#7A4E2A"};
    if (const auto hair = cosmetic.values.find("tileHair"); hair != cosmetic.values.end())
    {
        outfit.items.push_back(hair->second);
    }
    const Tableau tableau = Subject(wardrobe.Dress(outfit), cosmetic.kind);
    return Photograph(tableau, Framing(tableau, yaw, 6, TileSize));
}
}
