#pragma once

#include "content_builder/fighters/Wardrobe.hpp"
#include "content_builder/moves/Choreography.hpp"

#include <map>

namespace Ferrowind::Builder
{
/// A card's picture before it is drawn: the pair dressed and posed, and the camera that frames them.
struct CardScene
{
    Tableau tableau;
    Shot shot;
    Both<Pose> poses;            ///< The card's player first.
    std::size_t playerProps = 0; ///< The first props are those of the card's player, in white.
};

/// The two fighters who demonstrate the moves in pictures: the card's player in white, the opponent in blue.
class Cast
{
public:
    explicit Cast(const Wardrobe& wardrobe);

    /// `faces` are the expressions of fighters "a" and "b", as in `Posture::face`.
    Tableau Posed(const Both<Pose>& poses, int player, const Both<std::string>& faces = {}) const;
    /// A still of the postures, with the faces that they ask for.
    Tableau Pictured(const Both<Posture>& postures, int player) const;
    /// Cards that share a move are told apart by their `variant`, which shows it from another side.
    Bitmap CardPicture(const Sequence& move, int player, int variant) const;
    CardScene CardSceneOf(const Sequence& move, int player, int variant) const;

private:
    const Figure& Wearing(bool inWhite, const std::string& face) const;

    /// With the face's own expression under "", and the others under their names.
    std::map<std::string, Figure> white;
    std::map<std::string, Figure> blue;
};
}
