#include "content_builder/moves/Likeness.hpp"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Ferrowind::Builder
{
namespace
{
constexpr int Width = CardLook::HandSize.x;
constexpr int Height = CardLook::HandSize.y;
/// In pixels at hand size: a limb a few pixels away is nearly where it was to an eye at that size.
constexpr float Blur = 4;
/// What each measure counts as much as the others. Set against the pairs that a grappler holding the cards read as
/// one technique: where the hands and feet hold, and where the heads, hands and feet of each fighter lie in the card,
/// tell those apart far more than the bodies as a whole, which differ as much between two chokes from the back as
/// between a choke and an escape.
constexpr float BodiesScale = 0.82f;
constexpr float PicturesScale = 1.27f;
constexpr float EndsScale = 0.118f;
constexpr float PlacesScale = 0.161f;
/// A hand or foot this far from a joint of the other fighter holds nothing there, however much farther it is.
constexpr float Reach = 0.6f;

/// The joints that a grappler reads a pair by, each with its mirror image.
constexpr std::pair<Bone, Bone> Joints[] = {
    {Bone::Hips, Bone::Hips},
    {Bone::Chest, Bone::Chest},
    {Bone::Head, Bone::Head},
    {Bone::LeftUpperArm, Bone::RightUpperArm},
    {Bone::RightUpperArm, Bone::LeftUpperArm},
    {Bone::LeftForearm, Bone::RightForearm},
    {Bone::RightForearm, Bone::LeftForearm},
    {Bone::LeftHand, Bone::RightHand},
    {Bone::RightHand, Bone::LeftHand},
    {Bone::LeftThigh, Bone::RightThigh},
    {Bone::RightThigh, Bone::LeftThigh},
    {Bone::LeftShin, Bone::RightShin},
    {Bone::RightShin, Bone::LeftShin},
    {Bone::LeftFoot, Bone::RightFoot},
    {Bone::RightFoot, Bone::LeftFoot},
};
/// The hands and feet among those joints.
constexpr std::size_t Ends[] = {7, 8, 13, 14};

std::vector<float> Kernel()
{
    const int reach = static_cast<int>(std::ceil(3 * Blur));
    std::vector<float> weights;
    float total = 0;
    for (int offset = -reach; offset <= reach; ++offset)
    {
        total += weights.emplace_back(std::exp(-static_cast<float>(offset * offset) / (2 * Blur * Blur)));
    }
    for (float& weight : weights)
    {
        weight /= total;
    }
    return weights;
}

std::vector<glm::vec2> Softened(const std::vector<glm::vec2>& cover)
{
    static const std::vector<float> kernel = Kernel();
    const int reach = static_cast<int>(kernel.size() / 2);
    const auto pass = [&](const std::vector<glm::vec2>& from, glm::ivec2 step) {
        std::vector<glm::vec2> to(from.size(), glm::vec2(0));
        for (int y = 0; y < Height; ++y)
        {
            for (int x = 0; x < Width; ++x)
            {
                glm::vec2 sum(0);
                for (int offset = -reach; offset <= reach; ++offset)
                {
                    const glm::ivec2 at = glm::ivec2(x, y) + step * offset;
                    if (at.x >= 0 && at.x < Width && at.y >= 0 && at.y < Height)
                    {
                        sum += from[std::size_t(at.y) * Width + at.x] *
                               kernel[static_cast<std::size_t>(offset) + static_cast<std::size_t>(reach)];
                    }
                }
                to[std::size_t(y) * Width + x] = sum;
            }
        }
        return to;
    };
    return pass(pass(cover, {1, 0}), {0, 1});
}

std::vector<glm::vec2> Silhouettes(const CardScene& scene)
{
    Tableau flat;
    for (std::size_t index = 0; index < scene.tableau.props.size(); ++index)
    {
        Prop& prop = flat.props.emplace_back(Prop{.mesh = scene.tableau.props[index].mesh, .unlit = true});
        const glm::vec3 label = index < scene.playerProps ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        for (Vertex& vertex : prop.mesh.vertices)
        {
            vertex.colour = label;
        }
    }
    Shot shot = scene.shot;
    shot.size = CardLook::HandSize;
    shot.samples = 4;
    const Bitmap drawing = Photograph(flat, shot);
    std::vector<glm::vec2> cover;
    cover.reserve(std::size_t(Width) * Height);
    for (int y = 0; y < Height; ++y)
    {
        for (int x = 0; x < Width; ++x)
        {
            const std::uint8_t* pixel = drawing.Pixel(x, y);
            const float alpha = pixel[3] / 255.0f;
            cover.emplace_back(pixel[0] / 255.0f * alpha, pixel[1] / 255.0f * alpha);
        }
    }
    return Softened(cover);
}

/// Where a point lies in the picture, from its middle, in shares of the picture's width.
glm::vec2 InPicture(const Shot& shot, glm::vec3 point)
{
    const glm::vec3 seen = glm::lookAt(shot.eye, shot.target, glm::vec3(0, 1, 0)) * glm::vec4(point, 1);
    const float focal = static_cast<float>(Height) / 2 / std::tan(glm::radians(shot.fieldOfView) / 2);
    return glm::vec2(seen.x, -seen.y) * focal / std::max(-seen.z, 0.01f) / static_cast<float>(Width);
}
}

float Likeness::Apartness() const
{
    return bodies / BodiesScale + pictures / PicturesScale + ends / EndsScale + places / PlacesScale;
}

CardLook CardLook::Of(const CardScene& scene)
{
    CardLook look;
    look.cover = Silhouettes(scene);
    const glm::vec3 middle =
        (scene.poses[0].Place(Bone::Hips).position + scene.poses[1].Place(Bone::Hips).position) / 2.0f;
    for (const Pose& pose : scene.poses)
    {
        for (const auto& [bone, mirror] : Joints)
        {
            const glm::vec3 place = pose.Place(bone).position - glm::vec3(middle.x, 0, middle.z);
            const glm::vec3 mirrored = pose.Place(mirror).position - glm::vec3(middle.x, 0, middle.z);
            look.joints[0].push_back(place);
            look.joints[1].emplace_back(-mirrored.x, mirrored.y, mirrored.z);
            look.places[0].push_back(InPicture(scene.shot, pose.Place(bone).position));
            const glm::vec2 seen = InPicture(scene.shot, pose.Place(mirror).position);
            look.places[1].emplace_back(-seen.x, seen.y);
        }
    }
    // Distances do not change in a mirror, so the mirror image's reaches are those of the other hand or foot.
    constexpr std::size_t Count = std::size(Joints);
    for (std::size_t side = 0; side < 2; ++side)
    {
        const std::vector<glm::vec3>& at = look.joints[side];
        for (std::size_t fighter = 0; fighter < 2; ++fighter)
        {
            for (const std::size_t end : Ends)
            {
                for (std::size_t joint = 0; joint < Count; ++joint)
                {
                    const float apart = glm::distance(at[fighter * Count + end], at[(1 - fighter) * Count + joint]);
                    look.reaches[side].push_back(std::min(apart, Reach));
                }
            }
        }
    }
    return look;
}

Likeness CardLook::Compare(const CardLook& first, const CardLook& second)
{
    constexpr int Turns = 72;
    Likeness likeness{.bodies = std::numeric_limits<float>::max()};
    for (int mirrored = 0; mirrored < 2; ++mirrored)
    {
        for (int turn = 0; turn < Turns; ++turn)
        {
            const glm::quat rotation =
                glm::angleAxis(glm::two_pi<float>() * static_cast<float>(turn) / Turns, glm::vec3(0, 1, 0));
            float total = 0;
            for (std::size_t joint = 0; joint < first.joints[0].size(); ++joint)
            {
                total += glm::distance(first.joints[0][joint], rotation * second.joints[mirrored][joint]);
            }
            const float mean = total / static_cast<float>(first.joints[0].size());
            if (mean < likeness.bodies)
            {
                likeness.bodies = mean;
                likeness.mirrored = mirrored == 1;
            }
        }
    }
    likeness.ends = std::numeric_limits<float>::max();
    for (const std::vector<float>& reaches : second.reaches)
    {
        float total = 0;
        for (std::size_t index = 0; index < reaches.size(); ++index)
        {
            total += std::abs(first.reaches[0][index] - reaches[index]);
        }
        likeness.ends = std::min(likeness.ends, total / static_cast<float>(reaches.size()));
    }
    likeness.places = std::numeric_limits<float>::max();
    for (const std::vector<glm::vec2>& places : second.places)
    {
        float total = 0;
        for (std::size_t index = 0; index < places.size(); ++index)
        {
            total += glm::distance(first.places[0][index], places[index]);
        }
        likeness.places = std::min(likeness.places, total / static_cast<float>(places.size()));
    }
    likeness.pictures = std::min(first.PictureDifference(second, false), first.PictureDifference(second, true));
    return likeness;
}

float CardLook::PictureDifference(const CardLook& other, bool mirrored) const
{
    float apart = 0;
    float either = 0;
    for (int y = 0; y < Height; ++y)
    {
        const glm::vec2* row = &cover[std::size_t(y) * Width];
        const glm::vec2* otherRow = &other.cover[std::size_t(y) * Width];
        for (int x = 0; x < Width; ++x)
        {
            const glm::vec2 mine = row[x];
            const glm::vec2 theirs = otherRow[mirrored ? Width - 1 - x : x];
            const glm::vec2 difference = glm::abs(mine - theirs);
            const glm::vec2 most = glm::max(mine, theirs);
            apart += difference.x + difference.y;
            either += most.x + most.y;
        }
    }
    return either > 0 ? apart / either : 0;
}
}
