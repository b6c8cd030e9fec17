#pragma once

#include "content_builder/fighters/Wardrobe.hpp"
#include "content_builder/moves/Choreography.hpp"

namespace Ferrowind::Builder
{
/// The two fighters who demonstrate the moves in pictures: the card's player in white, the opponent in blue.
class Cast
{
public:
    explicit Cast(const Wardrobe& wardrobe);

    Tableau Posed(const Both<Pose>& poses, int player) const;
    /// Cards that share a move are told apart by their `variant`, which shows it from another side.
    Bitmap CardPicture(const Sequence& move, int player, int variant) const;

private:
    Figure white;
    Figure blue;
};
}
