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

/// How far the fighters reach across the picture, as shares of its width and height.
glm::vec2 Reach(const Tableau& tableau, const Shot& shot)
{
    const glm::vec3 forward = glm::normalize(shot.target - shot.eye);
    const glm::vec3 right = glm::normalize(glm::cross(forward, glm::vec3(0, 1, 0)));
    const glm::vec3 up = glm::cross(right, forward);
    glm::vec2 low(std::numeric_limits<float>::max());
    glm::vec2 high(std::numeric_limits<float>::lowest());
    for (const Prop& prop : tableau.props)
    {
        for (const Vertex& vertex : prop.mesh.vertices)
        {
            const glm::vec3 away = vertex.position - shot.eye;
            const float depth = glm::dot(away, forward);
            const glm::vec2 point(glm::dot(away, right) / depth, glm::dot(away, up) / depth);
            low = glm::min(low, point);
            high = glm::max(high, point);
        }
    }
    const float halfHeight = std::tan(glm::radians(shot.fieldOfView) / 2);
    const float aspect = static_cast<float>(shot.size.x) / static_cast<float>(shot.size.y);
    return (high - low) / (2 * halfHeight * glm::vec2(aspect, 1));
}

/// The move's own view is where the point shows, but a pair standing upright or lying flat fills only a strip of the
/// picture from it. Turning a little round the pair and looking a little more from above often fills much more; each
/// degree away from the move's view must pay for itself in picture.
Shot FillingFraming(const Tableau& tableau, float yaw, float pitch)
{
    constexpr float Cost = 0.004f;
    Shot best;
    float bestScore = std::numeric_limits<float>::lowest();
    for (const float turn : {0.0f, -10.0f, 10.0f, -20.0f, 20.0f})
    {
        for (const float raise : {0.0f, 8.0f, 16.0f, 24.0f})
        {
            if (pitch + raise > 60)
            {
                continue;
            }
            const Shot shot = Framing(tableau, yaw + turn, pitch + raise, CardPictureSize, Margin);
            const glm::vec2 reach = Reach(tableau, shot);
            const float score = reach.x * reach.y - Cost * (std::abs(turn) + raise);
            if (score > bestScore)
            {
                bestScore = score;
                best = shot;
            }
        }
    }
    return best;
}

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
    Bitmap picture = Photograph(tableau, FillingFraming(tableau, yaw, move.picturePitch + view.pitch));
    FadeMargin(picture);
    return picture;
}
}
