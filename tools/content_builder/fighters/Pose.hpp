#pragma once

#include "content_builder/fighters/Skeleton.hpp"

namespace Ferrowind::Builder
{
/// Where a bone's joint is and how the bone is turned from rest, in the space that the fighter stands in.
struct BonePlace
{
    glm::vec3 position{0};
    glm::quat rotation{1, 0, 0, 0};
};

/// How a fighter holds its body. A new pose is the rest pose. Work from the hips outwards: turning a bone
/// carries along all that hangs on it.
struct Pose
{
    Pose();

    BonePlace Place(Bone bone) const;
    /// Where a point of the resting body is now, if it moves with that bone.
    glm::vec3 Carried(Bone bone, glm::vec3 restPoint) const;
    Capsule Flesh(Bone bone) const;

    /// Sets a bone's rotation in the space that the fighter stands in.
    void Orient(Bone bone, glm::quat rotation);
    /// Puts the wrist at `target`, or as near as it gets, with the elbow pointing along `elbowDirection`.
    /// The shoulder follows a raised arm a little.
    void ReachWithArm(Side side, glm::vec3 target, glm::vec3 elbowDirection);
    /// Puts the ankle at `target`, or as near as it gets, with the knee pointing along `kneeDirection`.
    void ReachWithLeg(Side side, glm::vec3 target, glm::vec3 kneeDirection);
    /// Points the fingers one way and the palm another. The forearm takes half of the twist.
    void AimHand(Side side, glm::vec3 fingers, glm::vec3 palm);
    /// 0 is a flat hand, about 0.3 a relaxed one, 1 a fist.
    void CurlHand(Side side, float curl);

    /// Where a place of the skirt is, as the cloth there moves: give the bone of the pair that the hips carry.
    glm::vec3 Skirt(Bone onHips) const;
    /// Pulls a place of the skirt by so much, in the space of the mat.
    void PullSkirt(Bone onHips, glm::vec3 pull);
    /// Turns a place of the skirt `share` of the way from how its carriers hold it to where the lapel's band there runs
    /// along `along` with its outer face towards `facing`, in the space of the mat. Either face of the band will do:
    /// it shows the one that turns it least from the pose `before`, or else from its carriers.
    void TurnSkirt(Bone onHips, glm::vec3 along, glm::vec3 facing, float share, const Pose* before);

    glm::vec3 hips;
    PerBone<glm::quat> rotations; ///< Each relative to its parent. The skirt's turn only where a lapel is pulled.
    /// How far the skirt's bones are pulled away from where their parents hold them, in the space of the hips.
    PerBone<glm::vec3> pulls{};
};

/// How the collarbone turns, in the space of the chest, to follow an upper arm that points along `upperArm` there.
glm::quat CollarboneFollowing(Side side, glm::vec3 upperArm);

/// The rotation that takes one pair of directions to another; the first of each pair is matched exactly.
glm::quat RotationBetween(glm::vec3 fromAxis, glm::vec3 fromSide, glm::vec3 toAxis, glm::vec3 toSide);

Pose Blend(const Pose& from, const Pose& to, float share);

/// For each bone, what takes the resting body's points to where they are in the pose.
PerBone<glm::mat4> SkinMatrices(const Pose& pose);
Mesh Deformed(Mesh mesh, const PerBone<glm::mat4>& skinMatrices);

/// The clip that passes through evenly spaced poses, the last one at `length` seconds.
Clip BakeClip(std::string name, const std::vector<Pose>& frames, float length);
/// The clip as a binary glTF file of its own.
std::string EncodeGlb(const Clip& clip);
}
