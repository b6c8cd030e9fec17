#pragma once

#include "content_builder/mesh/Model.hpp"

#include <array>
#include <string_view>

namespace Ferrowind::Builder
{
/// The bones of every fighter, parents first. At rest a fighter stands on y = 0 facing +z with its left hand
/// towards +x, the arms straight and 45 degrees down, palms to the thighs; and no bone is rotated.
enum class Bone
{
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    LeftUpperArm,
    LeftForearm,
    LeftHand,
    LeftFingers,
    LeftFingertips,
    LeftThumb,
    LeftThigh,
    LeftShin,
    LeftFoot,
    LeftToes,
    LeftDeltoid, ///< Follows the upper arm by itself but twists less, which keeps the shoulder round. Never posed.
    /// The middle of the lapel's band below the belt on the left hip, in four places from the belt down: where a pulled
    /// lapel meets whatever it is fed under or round, the middle of its way round that, where it leaves it, and its
    /// end. Each is carried by the hips and again by the thigh. Never posed, only pulled and turned with the lapel.
    LeftSkirtNear,
    LeftSkirtNearOnThigh,
    LeftSkirtBend,
    LeftSkirtBendOnThigh,
    LeftSkirtFar,
    LeftSkirtFarOnThigh,
    LeftSkirtEnd,
    LeftSkirtEndOnThigh,
    RightShoulder,
    RightUpperArm,
    RightForearm,
    RightHand,
    RightFingers,
    RightFingertips,
    RightThumb,
    RightThigh,
    RightShin,
    RightFoot,
    RightToes,
    RightDeltoid,
    RightSkirtNear,
    RightSkirtNearOnThigh,
    RightSkirtBend,
    RightSkirtBendOnThigh,
    RightSkirtFar,
    RightSkirtFarOnThigh,
    RightSkirtEnd,
    RightSkirtEndOnThigh
};
constexpr int BoneCount = static_cast<int>(Bone::RightSkirtEndOnThigh) + 1;

/// How much of the skirt's cloth the thigh carries, and the hips the rest.
constexpr float SkirtOnThigh = 0.7f;

/// The way that the outer face of the left lapel's band looks below the belt, at rest.
constexpr glm::vec3 SkirtFacing(0.16f, 0, 0.987f);

/// The skirt's places on the hips from the belt down, each followed by its twin on the thigh.
constexpr std::array<Bone, 4> SkirtChain{Bone::LeftSkirtNear, Bone::LeftSkirtBend, Bone::LeftSkirtFar,
                                         Bone::LeftSkirtEnd};

/// Whether the bone is one of the skirt's, which follow their carriers unless a lapel is pulled.
bool IsSkirt(Bone bone);

enum class Side
{
    Left,
    Right
};

/// One value for each bone.
template <typename Value>
struct PerBone : std::array<Value, BoneCount>
{
    using std::array<Value, BoneCount>::operator[];
    Value& operator[](Bone bone) { return (*this)[static_cast<std::size_t>(bone)]; }
    const Value& operator[](Bone bone) const { return (*this)[static_cast<std::size_t>(bone)]; }
};

struct Capsule
{
    glm::vec3 from{0};
    glm::vec3 to{0};
    float radius = 0;
};

struct BoneInfo
{
    std::string name;
    int parent = -1;
    glm::vec3 joint{0}; ///< Where it turns, in the resting fighter's space.
    Capsule flesh;      ///< What it fills of a middling body in a gi, in the same space.
    float shadow = 0;   ///< The radius of its shadow on the mat, if it has one.
};

/// The middle of the head at eye level, in the resting fighter's space. Whatever the head wears is modelled round it.
constexpr glm::vec3 HeadCentre(0, 1.66f, 0.005f);
/// The head and what it wears are sculpted life-size and then enlarged by this, which makes a face read from afar.
constexpr float HeadScale = 1.1f;

const PerBone<BoneInfo>& Skeleton();

/// The given bone of the left side, or its twin on the right.
Bone OnSide(Side side, Bone leftBone);
/// A point or direction of the left side, or its mirror image on the right.
glm::vec3 OnSide(Side side, glm::vec3 left);

/// The bones and, below the head, the socket "HeadContainer": what every skinned model starts from.
Model SkeletonModel();
}
