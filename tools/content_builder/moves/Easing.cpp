/*
 * Smooths sudden turns in a fighter's limbs over time and lifts out limb parts that sink into the
 * mat. Limb by limb, rounds of easing alternate with rounds of lifting, because each can undo some
 * of the other. Lifting comes last in a round, and the frames must not be empty.
 */
#include "content_builder/moves/Easing.hpp"

#include "content_builder/moves/Contact.hpp"
#include "content_builder/moves/Rig.hpp"

namespace Ferrowind::Builder
{
namespace
{
constexpr int Rounds = 24;
/// How far a bone may be from halfway between its neighbouring frames before it is eased, and eased fully.
constexpr float Calm = glm::radians(1.5f);
constexpr float Rough = glm::radians(4.0f);
constexpr float MatGive = 0.008f;

void Ease(std::vector<Pose>& frames, Bone bone)
{
    glm::quat before = frames.front().rotations[bone];
    for (std::size_t frame = 1; frame + 1 < frames.size(); ++frame)
    {
        glm::quat& rotation = frames[frame].rotations[bone];
        const glm::quat halfway = glm::slerp(before, frames[frame + 1].rotations[bone], 0.5f);
        // At 2.75 degrees off, smoothstep gives 0.5 and the bone goes a quarter of the way; from 4
        // degrees on it goes half.
        const float share = glm::smoothstep(Calm, Rough, AngleBetween(rotation, halfway)) / 2;
        // The exchange keeps the rotation from before easing, so the next frame is not judged
        // against an already eased neighbour.
        before = std::exchange(rotation, glm::normalize(glm::slerp(rotation, halfway, share)));
    }
}

/// Turns the limb's joints, each as much as it helps, until its deepest point is nearly out.
void LiftFromMat(Pose& pose, Limb limb)
{
    constexpr float Damping = 0.01f;
    Contact deepest;
    Bone deepestBone = limb.Upper();
    for (const Bone bone : limb.Bones())
    {
        if (const Contact contact = TouchMat(pose.Flesh(bone)); contact.depth > deepest.depth)
        {
            deepest = contact;
            deepestBone = bone;
        }
    }
    if (deepest.depth <= MatGive)
    {
        return;
    }
    const auto leverAt = [&](Bone joint) {
        // A joint past the deepest bone cannot move it, so its lever is zero.
        return joint <= deepestBone ? glm::cross(deepest.point - pose.Place(joint).position, Up) : glm::vec3(0);
    };
    const glm::vec3 upper = leverAt(limb.Upper());
    const glm::vec3 lower = leverAt(limb.Lower());
    // With one lever of 0.3 and a depth of 0.028, push is 0.02 / (0.09 + 0.01) = 0.2: a turn of
    // 0.06 radians, raising the point about 0.018. Damping keeps the division finite when the
    // point is straight below its joints.
    const float push = (deepest.depth - MatGive) / (glm::dot(upper, upper) + glm::dot(lower, lower) + Damping);
    pose.Orient(limb.Lower(), RotationOf(lower * push) * pose.Place(limb.Lower()).rotation);
    pose.Orient(limb.Upper(), RotationOf(upper * push) * pose.Place(limb.Upper()).rotation);
}
}

void EaseLimbs(std::vector<Pose>& frames)
{
    for (const Limb limb : Limbs)
    {
        for (int round = 0; round < Rounds; ++round)
        {
            for (const Bone bone : {limb.Upper(), limb.Lower(), limb.End()})
            {
                Ease(frames, bone);
            }
            for (std::size_t frame = 1; frame + 1 < frames.size(); ++frame)
            {
                LiftFromMat(frames[frame], limb);
            }
        }
    }
}
}
