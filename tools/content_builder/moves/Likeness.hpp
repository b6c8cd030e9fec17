#pragma once

#include "content_builder/moves/Cast.hpp"

namespace Ferrowind::Builder
{
/// How alike two cards look in the hand, by two measures of what their pictures show.
struct Likeness
{
    /// How far the joints of the two pairs lie apart on average, in metres, with each pair centred on the mat and the
    /// second turned round the upright to fit the first best: the same bodies seen from another side are still the
    /// same technique to a grappler.
    float bodies = 0;
    /// The share of what either fighter covers in one picture at hand size that the same fighter does not cover in
    /// the other, from 0 for the same picture to 1 for pictures with nothing in common.
    float pictures = 0;
    /// How far, on average in metres, each hand and foot of either fighter lies from where it was against each joint
    /// of the other: the grips and hooks that a grappler names a technique by, from whichever side they are seen.
    float ends = 0;
    /// How far, on average as a share of the picture's width, each joint of either fighter lies in one picture from
    /// where it lies in the other, the second mirrored where that fits better: where the heads, hands and feet of the
    /// white and the blue fighter are in the card, which is what a glance at a card in the hand takes in first.
    float places = 0;
    /// Whether the second card is closer mirrored, by the bodies.
    bool mirrored = false;

    /// Below this a player holding the two cards sees one technique.
    static constexpr float Alike = 2.0f;

    /// One figure of all four, from 0 for one picture drawn twice.
    float Apartness() const;
};

/// What a card shows a player, reduced to what tells it from another card: where each fighter's joints are at the
/// telling moment and where they lie in the picture, where the hands and feet are against the other's body, and how
/// much of each pixel of the picture at the size of a card in the hand the card's player in white and the opponent in
/// blue cover. A mirror image of a card looks like the card.
class CardLook
{
public:
    /// A card in the hand is about 190 pixels wide; its picture keeps its own shape.
    static constexpr glm::ivec2 HandSize{192, 144};

    static CardLook Of(const CardScene& scene);
    static Likeness Compare(const CardLook& first, const CardLook& second);

private:
    float PictureDifference(const CardLook& other, bool mirrored) const;

    std::vector<glm::vec2> cover;
    /// The joints of both fighters, the card's player first, about the middle of their hips; then their mirror image.
    std::array<std::vector<glm::vec3>, 2> joints;
    /// How far each hand and foot lies from each joint of the other fighter, and the same of the mirror image.
    std::array<std::vector<float>, 2> reaches;
    /// Where the joints lie in the picture, from its middle in shares of its width, in the order of `joints`; then the
    /// same in the mirror image.
    std::array<std::vector<glm::vec2>, 2> places;
};
}
