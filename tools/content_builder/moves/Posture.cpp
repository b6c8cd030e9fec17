/*
 * Moves a whole posture about the mat or swaps its left and right. Placed and Mirrored each work
 * on their own copy: they change the trunk and the heading directly and reach the goals of limbs
 * and lapels through ForEachTarget. Placement turns first and shifts afterwards.
 */
#include "content_builder/moves/Posture.hpp"

namespace Ferrowind::Builder
{
namespace
{
// Visits the targets and the vias that are set, and skips lapels that are not pulled out. A new
// kind of target has to be added here, or placing and mirroring will miss it.
void ForEachTarget(Posture& posture, const auto& change)
{
    for (LimbGoal& goal : posture.limbs)
    {
        change(goal.target);
        if (goal.via)
        {
            change(*goal.via);
        }
    }
    for (std::optional<LapelGoal>& lapel : posture.lapels)
    {
        if (lapel)
        {
            change(lapel->target);
            if (lapel->via)
            {
                change(*lapel->via);
            }
        }
    }
}

// Relies on the order of the enum: the right bones come last, each at the same distance from its
// left twin.
Bone Twin(Bone bone)
{
    constexpr int Apart = static_cast<int>(Bone::RightShoulder) - static_cast<int>(Bone::LeftShoulder);
    return bone >= Bone::RightShoulder ? static_cast<Bone>(static_cast<int>(bone) - Apart) : OnSide(Side::Right, bone);
}
}

std::vector<Bone> Limb::Bones() const
{
    if (arm)
    {
        return {Upper(), Lower(), End(), OnSide(side, Bone::LeftFingertips), OnSide(side, Bone::LeftThumb)};
    }
    return {Upper(), Lower(), End(), OnSide(side, Bone::LeftToes)};
}

glm::quat Placement::Rotation() const
{
    return glm::angleAxis(turn, glm::vec3(0, 1, 0));
}

// With a quarter turn and a shift of (0, 0, 2), the point (0, 0, 1) turns to (1, 0, 0) and ends at
// (1, 0, 2).
glm::vec3 Placement::Apply(glm::vec3 point) const
{
    return Rotation() * point + shift;
}

Posture Placed(Posture posture, const Placement& placement)
{
    posture.trunk.hips = placement.Apply(posture.trunk.hips);
    posture.trunk.turn = placement.Rotation() * posture.trunk.turn;
    posture.heading += placement.turn;
    ForEachTarget(posture, [&](Target& target) {
        // Points on a body are carried along by its bones, so moving them here would count the
        // placement twice.
        if (target.on == Target::On::Mat)
        {
            target.point = placement.Apply(target.point);
        }
    });
    return posture;
}

Posture Mirrored(Posture posture)
{
    // A mirror in x keeps a rotation about x and reverses those about y and z. The quaternion
    // below follows the same rule. Swivels keep their sign, as they count outwards on either side.
    constexpr glm::vec3 MirroredAxis(1, -1, -1);
    Trunk& trunk = posture.trunk;
    trunk.hips.x = -trunk.hips.x;
    trunk.turn = glm::quat(trunk.turn.w, trunk.turn.x, -trunk.turn.y, -trunk.turn.z);
    trunk.spine *= MirroredAxis;
    trunk.neck *= MirroredAxis;
    posture.heading = -posture.heading;
    // Arms are 0 and 1 and legs 2 and 3, as in Limbs.
    std::swap(posture.limbs[0], posture.limbs[1]);
    std::swap(posture.limbs[2], posture.limbs[3]);
    std::swap(posture.lapels[0], posture.lapels[1]);
    ForEachTarget(posture, [](Target& target) {
        target.point.x = -target.point.x;
        target.bone = Twin(target.bone);
    });
    return posture;
}
}
