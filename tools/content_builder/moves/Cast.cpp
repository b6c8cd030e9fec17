#include "content_builder/moves/Cast.hpp"

#include "content_builder/moves/Film.hpp"

#include <fmt/format.h>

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

/// What is above `height` over the mat: enough to frame it, not to draw it.
Tableau Above(const Tableau& tableau, float height)
{
    Tableau above;
    for (const Prop& prop : tableau.props)
    {
        Prop& kept = above.props.emplace_back();
        std::ranges::copy_if(prop.mesh.vertices, std::back_inserter(kept.mesh.vertices),
                             [&](const Vertex& vertex) { return vertex.position.y > height; });
    }
    return above;
}

float Top(const Tableau& tableau)
{
    float top = 0;
    for (const Prop& prop : tableau.props)
    {
        for (const Vertex& vertex : prop.mesh.vertices)
        {
            top = std::max(top, vertex.position.y);
        }
    }
    return top;
}

/// The move's own view is where the point shows, but a pair standing upright or lying flat fills only a strip of the
/// picture from it. Turning a little round the pair and looking a little more from above often fills much more; each
/// degree away from the move's view must pay for itself in picture. A pair that stands may lose its shins and feet
/// below the card's edge instead, where the grips and the bodies then fill the card. No cut is higher than
/// `deepestCut`.
Shot FillingFraming(const Tableau& tableau, float yaw, float pitch, float deepestCut)
{
    constexpr float Cost = 0.004f;
    constexpr float CropCost = 0.25f;
    constexpr float Standing = 1.3f;
    const float top = Top(tableau);
    std::vector<float> cuts{0};
    for (const float share : {0.22f, 0.32f})
    {
        const float cut = std::min(share * top, deepestCut);
        if (top > Standing && cut > 0.12f * top && cut > cuts.back())
        {
            cuts.push_back(cut);
        }
    }
    std::vector<Tableau> framed;
    framed.reserve(cuts.size());
    for (const float cut : cuts)
    {
        framed.push_back(cut > 0 ? Above(tableau, cut) : Tableau{});
    }
    Shot best;
    float bestScore = std::numeric_limits<float>::lowest();
    for (std::size_t crop = 0; crop < cuts.size(); ++crop)
    {
        for (const float turn : {0.0f, -10.0f, 10.0f, -20.0f, 20.0f, -35.0f, 35.0f})
        {
            if (std::abs(turn) > 20 && top <= Standing)
            {
                continue;
            }
            for (const float raise : {0.0f, 8.0f, 16.0f, 24.0f})
            {
                // A view that is steep already is kept as it is.
                if (raise > 0 && pitch + raise > 60)
                {
                    continue;
                }
                const Tableau& fitted = cuts[crop] > 0 ? framed[crop] : tableau;
                const Shot shot = Framing(fitted, yaw + turn, pitch + raise, CardPictureSize, Margin);
                const glm::vec2 reach = glm::min(Reach(tableau, shot), 1.0f);
                const float score = reach.x * reach.y - Cost * (std::abs(turn) + raise) - CropCost * cuts[crop] / top;
                if (score > bestScore)
                {
                    bestScore = score;
                    best = shot;
                }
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
{
    std::vector<std::string> expressions = wardrobe.Expressions();
    expressions.emplace_back();
    for (const std::string& expression : expressions)
    {
        white[expression] = wardrobe.Dress({.beltLevel = 21, .items = {"hairmale1"}, .expression = expression});
        blue[expression] = wardrobe.Dress(
            {.skin = 2, .beltLevel = 18, .items = {"kimonoblueblue", "hairmale2"}, .expression = expression});
    }
}

const Figure& Cast::Wearing(bool inWhite, const std::string& face) const
{
    const auto& figures = inWhite ? white : blue;
    const auto found = figures.find(face);
    if (found == figures.end())
    {
        throw std::runtime_error(fmt::format("there is no face \"{}\"", face));
    }
    return found->second;
}

Tableau Cast::Posed(const Both<Pose>& poses, int player, const Both<std::string>& faces) const
{
    Tableau tableau = Wearing(true, faces[player]).Posed(poses[player]);
    tableau.Append(Wearing(false, faces[1 - player]).Posed(poses[1 - player]));
    return tableau;
}

Tableau Cast::Pictured(const Both<Posture>& postures, int player) const
{
    return Posed(Still(postures), player, {postures[0].face, postures[1].face});
}

CardScene Cast::CardSceneOf(const Sequence& move, int player, int variant) const
{
    const View& view = Variants[variant % std::size(Variants)];
    const Both<Posture> postures =
        view.mirrored ? Both<Posture>{Mirrored(move.picture[0]), Mirrored(move.picture[1])} : move.picture;
    const Both<Pose> poses = Still(postures);
    CardScene scene{.tableau = Wearing(true, postures[player].face).Posed(poses[player]),
                    .poses = {poses[player], poses[1 - player]}};
    scene.playerProps = scene.tableau.props.size();
    scene.tableau.Append(Wearing(false, postures[1 - player].face).Posed(poses[1 - player]));
    const Tableau& tableau = scene.tableau;
    // A cut stays clear of the hands, of a foot that sweeps or hooks, and of a fighter who is down.
    constexpr float Lifted = 0.25f;
    constexpr float UnderFoot = 0.12f;
    constexpr std::pair<Bone, float> Kept[] = {
        {Bone::LeftHand, 0.12f}, {Bone::RightHand, 0.12f}, {Bone::Hips, 0.3f}, {Bone::Head, 0.25f}};
    float deepestCut = std::numeric_limits<float>::max();
    for (const Pose& pose : poses)
    {
        for (const auto& [bone, clearance] : Kept)
        {
            deepestCut = std::min(deepestCut, pose.Place(bone).position.y - clearance);
        }
        for (const Bone foot : {Bone::LeftFoot, Bone::RightFoot})
        {
            const float height = pose.Place(foot).position.y;
            deepestCut = height > Lifted ? std::min(deepestCut, height - UnderFoot) : deepestCut;
        }
    }
    const float yaw = (move.pictureYaw + view.yaw) * (view.mirrored ? -1.0f : 1.0f);
    scene.shot = FillingFraming(tableau, yaw, move.picturePitch + view.pitch, deepestCut);
    return scene;
}

Bitmap Cast::CardPicture(const Sequence& move, int player, int variant) const
{
    const CardScene scene = CardSceneOf(move, player, variant);
    Bitmap picture = Photograph(scene.tableau, scene.shot);
    FadeMargin(picture);
    return picture;
}
}
