#include "content_builder/moves/Cast.hpp"

#include "content_builder/moves/Film.hpp"

namespace Ferrowind::Builder
{
namespace
{
constexpr glm::ivec2 CardPictureSize(512, 384);
constexpr float Margin = 0.045f;

struct View
{
    bool mirrored;
    float yaw;
    float pitch;
};

constexpr View Variants[] = {{false, 0, 0},   {true, 14, 8}, {false, -26, 14}, {true, -22, -6},
                             {false, 26, -6}, {true, 0, 26}, {false, 8, 30},   {true, 36, 4}};

/// The shadows on the mat reach further than the fighters, and would end in a hard line at the picture's edge.
void FadeMargin(Bitmap& picture)
{
    const glm::vec2 size(picture.width, picture.height);
    for (int y = 0; y < picture.height; ++y)
    {
        for (int x = 0; x < picture.width; ++x)
        {
            const glm::vec2 fromEdge = glm::min(glm::vec2(x, y), size - 1.0f - glm::vec2(x, y)) / size;
            const glm::vec2 kept = glm::smoothstep(0.0f, Margin, fromEdge);
            std::uint8_t& alpha = picture.Pixel(x, y)[3];
            alpha = static_cast<std::uint8_t>(static_cast<float>(alpha) * kept.x * kept.y);
        }
    }
}
}

Cast::Cast(const Wardrobe& wardrobe)
    : white(wardrobe.Dress({.beltLevel = 21, .items = {"hairmale1"}})),
      blue(wardrobe.Dress({.skin = 2, .beltLevel = 18, .items = {"kimonoblueblue", "hairmale2"}}))
{
}

Tableau Cast::Posed(const Both<Pose>& poses, int player) const
{
    Tableau tableau = white.Posed(poses[player]);
    tableau.Append(blue.Posed(poses[1 - player]));
    return tableau;
}

Bitmap Cast::CardPicture(const Sequence& move, int player, int variant) const
{
    const View& view = Variants[variant % std::size(Variants)];
    const Both<Posture> postures =
        view.mirrored ? Both<Posture>{Mirrored(move.picture[0]), Mirrored(move.picture[1])} : move.picture;
    const Tableau tableau = Posed(Still(postures), player);
    const float yaw = (move.pictureYaw + view.yaw) * (view.mirrored ? -1.0f : 1.0f);
    Bitmap picture =
        Photograph(tableau, Framing(tableau, yaw, move.picturePitch + view.pitch, CardPictureSize, Margin));
    FadeMargin(picture);
    return picture;
}
}
