#pragma once

#include "content_builder/fighters/Skeleton.hpp"

#include <optional>

namespace Ferrowind::Builder
{
/// One value for each of the two fighters: first "a", who is on top in a stance, then "b".
template <typename Value>
using Both = std::array<Value, 2>;

struct Limb
{
    Side side = Side::Left;
    bool arm = false;

    Bone Upper() const { return OnSide(side, arm ? Bone::LeftUpperArm : Bone::LeftThigh); }
    Bone Lower() const { return OnSide(side, arm ? Bone::LeftForearm : Bone::LeftShin); }
    Bone End() const { return OnSide(side, arm ? Bone::LeftHand : Bone::LeftFoot); }
    /// The part of the trunk that it hangs on.
    Bone Base() const { return arm ? Bone::Chest : Bone::Hips; }
    /// From the upper bone to the fingertips or toes.
    std::vector<Bone> Bones() const;
};

constexpr int LimbCount = 4;
constexpr std::array<Limb, LimbCount> Limbs{
    {{Side::Left, true}, {Side::Right, true}, {Side::Left, false}, {Side::Right, false}}};

template <typename Value>
using PerLimb = std::array<Value, LimbCount>;

/// A place that a limb aims for.
struct Target
{
    enum class On
    {
        Mat,
        Self,
        Opponent
    };

    On on = On::Mat;
    Bone bone = Bone::Hips;
    glm::vec3 point{0}; ///< On the mat, or on the resting body, from where `bone` carries it along.
    float girth = 0;    ///< The limb stops this far short, as a hand does that closes round a wrist.
    /// A foot hooks what it reaches: its ankle flexes and pulls the toes up towards the shin instead of pointing them.
    bool hooked = false;
};

struct LimbGoal
{
    Target target;
    float swivel = 0;          ///< How far the elbow or knee turns outwards from where it falls by itself, in radians.
    std::optional<Target> via; ///< What the elbow or knee points at instead.
};

struct LapelGoal
{
    Target target;
    std::optional<Target> via; ///< What it is fed under or round on its way there.
};

/// Bends are rotation vectors in the fighter's own space.
struct Trunk
{
    glm::vec3 hips{0, 0.96f, 0};
    glm::quat turn{1, 0, 0, 0};
    glm::vec3 spine{0};
    glm::vec3 neck{0};
};

/// What the animator asks of one fighter at one moment.
struct Posture
{
    Trunk trunk;
    float heading = 0; ///< The way it counts as facing on the mat, however it lies. In radians.
    PerLimb<LimbGoal> limbs;
    /// Where the end of the left and of the right lapel is held, if it is pulled out of the belt. The left lapel lies
    /// outside and crosses to the right hip, so its end is the skirt on the right.
    std::array<std::optional<LapelGoal>, 2> lapels;
    /// The expression that the face pulls in a card's picture; empty for its own.
    std::string face;
};

/// A turn about the middle of the mat, in radians, and then a shift.
struct Placement
{
    float turn = 0;
    glm::vec3 shift{0};

    glm::quat Rotation() const;
    glm::vec3 Apply(glm::vec3 point) const;
};

Posture Placed(Posture posture, const Placement& placement);
/// With left and right exchanged.
Posture Mirrored(Posture posture);

struct Key
{
    float time = 0;
    Both<Posture> postures;
};

/// The hand with which a fighter gives up, from a time on.
struct Tap
{
    int fighter = 0;
    int limb = 0;
    float time = 0;
};

/// All that is needed to animate a pair of clips.
struct Take
{
    std::vector<Key> keys;
    /// Where the last key's stance lies among the keys, and where the game will show it. The pair drifts from the one
    /// to the other while it moves, so that the animator may let a throw land wherever it falls.
    Placement landing;
    Placement home;
    std::optional<Tap> tap;

    float Length() const { return keys.back().time; }
};
}
