#include "content_builder/fighters/Layouts.hpp"

#include "content_builder/mesh/Unwrap.hpp"

#include <fmt/format.h>

namespace Ferrowind::Builder::Layouts
{
namespace
{
/// The skin sheet is 100 units square: face, hand and foot above; chest and back below.
glm::vec2 OnSkinSheet(glm::vec3 corner, const Facet& facet, const Anatomy& anatomy)
{
    constexpr glm::vec2 Plain(98, 48);
    const glm::vec3 point = corner / Centimetre;
    const glm::vec3 middle = facet.centre / Centimetre;
    if (middle.y < 30)
    {
        const bool isInstep = middle.y < 8 && middle.z > 4 && facet.normal.y > -0.3f;
        return isInstep ? glm::vec2(88, 4) + 2.0f * glm::vec2(std::abs(point.x) - 15.5f, point.z) : Plain;
    }
    if (anatomy.Armness(facet.centre) > 0)
    {
        const glm::vec3 hand = InArmSpace(corner) / Centimetre;
        const bool isHand = InArmSpace(facet.centre).x > 58 * Centimetre;
        return isHand ? glm::vec2(61, 4) + 1.8f * glm::vec2(hand.z, hand.x - 52) : Plain;
    }
    if (middle.y + 0.55f * middle.z > 154)
    {
        const glm::vec3 face = (point - HeadCentre / Centimetre) / HeadScale;
        return middle.z > 1.5f ? glm::vec2(25, 22) + 2.0f * glm::vec2(face.x, -face.y) * glm::vec2(1, 0.9f) : Plain;
    }
    return {(facet.normal.z > 0 ? 25 : 75) + point.x, 52 + std::clamp(153 - point.y, 0.0f, 47.0f)};
}

/// Once round from the right flank: the breastbone lies at 32 and the spine at 88.
glm::vec2 OnTorsoPanel(glm::vec3 corner, const Facet& facet)
{
    constexpr float Flatness = 1.45f;
    const auto fromAbove = [](glm::vec3 point) { return glm::vec2(-(point.z + Centimetre) * Flatness, point.x); };
    // The top of the shoulders is nearly level, so there the way in to the neck counts as height.
    const float inwards =
        std::max(0.0f, 0.18f - glm::length(fromAbove(corner))) * glm::smoothstep(1.36f, 1.5f, corner.y);
    return {60 + 112 * TurnsRound(fromAbove(corner), fromAbove(facet.centre)),
            164 - (corner.y + 0.7f * inwards) / Centimetre};
}

/// The outer side of the left sleeve lies at 140, that of the right one at 180.
glm::vec2 OnSleevePanel(glm::vec3 corner, const Facet& facet)
{
    const auto endOn = [](glm::vec3 point) { return glm::vec2(-InArmSpace(point).z, InArmSpace(point).y); };
    const float across = 34 * TurnsRound(endOn(corner), endOn(facet.centre));
    return {facet.centre.x > 0 ? 140 + across : 180 - across, 10 + InArmSpace(corner).x / Centimetre};
}

/// The outer side of the left leg lies at 32, that of the right one at 92.
glm::vec2 OnLegPanel(glm::vec3 corner, const Facet& facet)
{
    const float side = facet.centre.x > 0 ? 1 : -1;
    const auto fromAbove = [side](glm::vec3 point) {
        return glm::vec2(-point.z, side * point.x - glm::mix(0.16f, 0.08f, point.y));
    };
    const float across = 52 * TurnsRound(fromAbove(corner), fromAbove(facet.centre));
    return {side > 0 ? 32 + across : 92 - across, 198 - corner.y / Centimetre};
}

Mesh OnSheet(const Mesh& mesh, const Projection& projection, glm::vec2 sheet)
{
    return Unwrapped(mesh, [&](glm::vec3 corner, const Facet& facet) { return projection(corner, facet) / sheet; });
}

Mesh TorsoAndSleeves(const Mesh& mesh, const Anatomy& anatomy, glm::vec2 sheet)
{
    constexpr float SeamOffset = 1.5f * Centimetre;
    const auto [torso, sleeves] = Split(mesh, [&](glm::vec3 point) { return anatomy.Armness(point) - SeamOffset; });
    Mesh unwrapped = OnSheet(torso, OnTorsoPanel, sheet);
    unwrapped.Append(OnSheet(sleeves, OnSleevePanel, sheet));
    return unwrapped;
}
}

Mesh Skin(const Mesh& mesh, const Anatomy& anatomy)
{
    const auto projection = [&](glm::vec3 corner, const Facet& facet) { return OnSkinSheet(corner, facet, anatomy); };
    return OnSheet(mesh, projection, {100, 100});
}

Mesh Jacket(const Mesh& mesh, const Anatomy& anatomy)
{
    return TorsoAndSleeves(mesh, anatomy, glm::vec2(ClothSheet));
}

Mesh Top(const Mesh& mesh, const Anatomy& anatomy)
{
    return TorsoAndSleeves(mesh, anatomy, {ClothSheet, ClothSheet / 2});
}

Mesh Trousers(const Mesh& mesh)
{
    return OnSheet(mesh, OnLegPanel, glm::vec2(ClothSheet));
}

Mesh Headwear(const Mesh& mesh, const std::string& paint)
{
    // The sheet is 64 cm square. The middle of the face lies at (32, 24), and the plain colours along the bottom.
    constexpr glm::vec2 Sheet(64);
    if (paint == "round")
    {
        const auto round = [](glm::vec3 corner, const Facet& facet) {
            const float turns = TurnsRound({corner.x, corner.z}, {facet.centre.x, facet.centre.z});
            const float overCrown = std::max(0.0f, 0.09f - glm::length(glm::vec2(corner.x, corner.z))) *
                                    glm::smoothstep(0.06f, 0.12f, corner.y);
            return glm::vec2(32 + 64 * turns, std::clamp(24 - (corner.y + 0.7f * overCrown) / Centimetre, 1.0f, 55.0f));
        };
        return OnSheet(mesh, round, Sheet);
    }
    if (paint == "front")
    {
        const auto front = [](glm::vec3 corner, const Facet&) {
            return glm::vec2(32, 24) + glm::vec2(corner.x, -corner.y) / Centimetre;
        };
        return OnSheet(mesh, front, Sheet);
    }
    if (paint.size() != 1 || paint[0] < 'a' || paint[0] > 'd')
    {
        throw std::runtime_error(fmt::format("\"{}\" is no way to paint a part", paint));
    }
    const glm::vec2 swatch(8 + 16 * (paint[0] - 'a'), 60);
    return OnSheet(mesh, [swatch](glm::vec3, const Facet&) { return swatch; }, Sheet);
}
}
