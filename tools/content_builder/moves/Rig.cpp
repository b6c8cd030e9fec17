/*
 * Turns trunk bends and limb goals into bone rotations. PoseTrunk comes first, because a LimbRig
 * takes its root and base from the posed trunk. Reachable then brings a wanted end into range,
 * Bulge picks the way the middle joint points, and Apply bends the limb. EasyAnkle and GripOn read
 * the limb as already posed, so they belong after that.
 */
#include "content_builder/moves/Rig.hpp"

namespace Ferrowind::Builder
{
namespace
{
constexpr glm::vec3 Forward(0, 0, 1);
constexpr glm::vec3 Across(1, 0, 0);

/// A left limb in the middle of its range. Every other direction is reached from there without a twist.
struct LimbRange
{
    // The direction from the root to the end, in the space of the bone the limb hangs on.
    glm::vec3 line;
    // Roughly where the elbow or knee points. It need not be square to the line or of unit length,
    // as LimbRig::Bulge corrects both.
    glm::vec3 bulge;
    float shortest;
    float longest; ///< From the root, as far as the limb is long.
};

constexpr LimbRange ArmRange{{0.25f, -0.35f, 0.9f}, {0.45f, -1, -0.3f}, 0.16f, 0.54f};
constexpr LimbRange LegRange{{0.1f, -0.8f, 0.6f}, {0.12f, 0.6f, 0.8f}, 0.2f, 0.836f};

const LimbRange& RangeOf(Limb limb)
{
    return limb.arm ? ArmRange : LegRange;
}

float Handedness(Side side)
{
    return side == Side::Left ? 1 : -1;
}

glm::vec3 AlongArm(Side side)
{
    return OnSide(side, glm::normalize(glm::vec3(1, -1, 0)));
}

glm::vec3 PalmAtRest(Side side)
{
    return OnSide(side, glm::normalize(glm::vec3(-1, -1, 0)));
}

// The signed angle about a unit axis. `from` must be square to the axis; `to` may have any length
// and any part along it, as that part is taken out.
float AngleAbout(glm::vec3 axis, glm::vec3 from, glm::vec3 to)
{
    return std::atan2(glm::dot(glm::cross(from, to), axis), glm::dot(from, to - axis * glm::dot(to, axis)));
}

// Must follow the reach of the arm, because it multiplies a twist onto the forearm's rotation; a
// second call on the same reach would twist it again.
void ShapeHand(Pose& pose, Limb arm, HandShape hand)
{
    const glm::vec3 axis = AlongArm(arm.side);
    // Forearm and wrist each take half of the pronation. The sign follows the side, so that the
    // same number turns both palms alike.
    const glm::quat halfTwist = glm::angleAxis(-Handedness(arm.side) * hand.pronation / 2, axis);
    pose.rotations[arm.Lower()] *= halfTwist;

    const BonePlace wrist = pose.Place(arm.End());
    // 1 with the wrist up to 0.06 above the mat, fading to 0 at 0.2.
    const float nearMat = 1 - glm::smoothstep(0.06f, 0.2f, wrist.position.y);
    const float dip = std::asin(std::clamp(-(wrist.rotation * axis).y, 0.0f, 0.97f));
    const glm::vec3 knuckles = glm::cross(axis, PalmAtRest(arm.side));
    // Near the mat the wrist bends back by as much as the hand points down: a downward part of 0.5
    // is a dip of 30 degrees, which gives a flexion of -30.
    pose.rotations[arm.End()] = halfTwist * glm::angleAxis(glm::mix(hand.flexion, -dip, nearMat), knuckles);
    pose.CurlHand(arm.side, hand.curl);
}
}

glm::quat RotationOf(glm::vec3 rotationVector)
{
    const float angle = glm::length(rotationVector);
    // A vector of almost no length has no axis, and dividing by its length would give no usable
    // rotation.
    return angle < 1e-6f ? glm::quat(1, 0, 0, 0) : glm::angleAxis(angle, rotationVector / angle);
}

float AngleBetween(glm::quat first, glm::quat second)
{
    // A quaternion and its negative are the same rotation, hence the absolute value. The minimum
    // keeps rounding from pushing acos out of its domain.
    return 2 * std::acos(std::min(std::abs(glm::dot(first, second)), 1.0f));
}

glm::vec3 Capped(glm::vec3 vector, float most)
{
    const float length = glm::length(vector);
    return length > most ? vector * (most / length) : vector;
}

Pose PoseTrunk(const Trunk& trunk)
{
    Pose pose;
    pose.hips = trunk.hips;
    pose.rotations[Bone::Hips] = trunk.turn;
    // Rotations add up along the chain, so each of the two bones takes half: a bend of 60 degrees
    // becomes 30 and 30.
    pose.rotations[Bone::Spine] = pose.rotations[Bone::Chest] = RotationOf(trunk.spine / 2.0f);
    pose.rotations[Bone::Neck] = pose.rotations[Bone::Head] = RotationOf(trunk.neck / 2.0f);
    return pose;
}

// Reads only the trunk, so the limb itself need not be posed yet. The root is where the joint
// rests on its base, before the collarbone follows the arm.
LimbRig::LimbRig(const Pose& pose, Limb limb)
    : limb(limb),
      root(pose.Carried(limb.Base(), Skeleton()[limb.Upper()].joint)),
      base(pose.Place(limb.Base()).rotation),
      collarbone(limb.arm ? pose.Carried(limb.Base(), Skeleton()[OnSide(limb.side, Bone::LeftShoulder)].joint) : root)
{
}

glm::vec3 LimbRig::Reachable(glm::vec3 end) const
{
    // What is too near gives way towards the middle of the limb's range, so that it never swings round behind.
    const LimbRange& range = RangeOf(limb);
    const float tooNear = std::max(range.shortest - glm::distance(root, end), 0.0f);
    // An end right on the root still gets a direction this way, that of the range's line.
    const glm::vec3 way = end - root + base * OnSide(limb.side, range.line) * tooNear;
    const glm::vec3 near = root + glm::normalize(way) * std::max(glm::length(way), range.shortest);
    // The longest reach is measured from the moved shoulder. A leg has no such play: an ankle
    // wanted 1.2 from the hip stops at 0.836.
    const glm::vec3 from = limb.arm ? ShoulderReaching(way) : root;
    return from + Capped(near - from, range.longest);
}

glm::vec3 LimbRig::ShoulderReaching(glm::vec3 way) const
{
    // The collarbone's turn is worked out in the chest's space and brought back to the mat's
    // through `base`.
    const glm::quat follow = CollarboneFollowing(limb.side, glm::inverse(base) * glm::normalize(way));
    return collarbone + base * (follow * (glm::inverse(base) * (root - collarbone)));
}

// The sign flips for right limbs and for legs, so that a positive swivel turns outwards. The end
// must not lie on the root.
glm::vec3 LimbRig::SwivelAxis(glm::vec3 end) const
{
    return glm::normalize(end - root) * Handedness(limb.side) * (limb.arm ? 1.0f : -1.0f);
}

glm::vec3 LimbRig::Bulge(glm::vec3 end, float swivel) const
{
    const glm::vec3 middle = base * glm::normalize(OnSide(limb.side, RangeOf(limb).line));
    const glm::vec3 bulge = base * OnSide(limb.side, RangeOf(limb).bulge);
    // Made square to the range's line, then carried over by the shortest turn from that line to
    // the actual one. The result is a unit vector square to the limb, as AngleAbout needs.
    const glm::vec3 square = glm::normalize(bulge - middle * glm::dot(bulge, middle));
    return glm::angleAxis(swivel, SwivelAxis(end)) * (glm::quat(middle, glm::normalize(end - root)) * square);
}

float LimbRig::SwivelTowards(glm::vec3 end, glm::vec3 via) const
{
    return AngleAbout(SwivelAxis(end), Bulge(end, 0), via - root);
}

void LimbRig::Apply(Pose& pose, glm::vec3 end, float swivel, HandShape hand) const
{
    if (limb.arm)
    {
        pose.ReachWithArm(limb.side, end, Bulge(end, swivel));
        ShapeHand(pose, limb, hand);
    }
    else
    {
        pose.ReachWithLeg(limb.side, end, Bulge(end, swivel));
    }
}

glm::vec2 EasyAnkle(const Pose& pose, Limb leg, float hooked)
{
    constexpr float Loose = glm::radians(22.0f);
    constexpr float Hooked = glm::radians(-26.0f);
    constexpr float Pointed = glm::radians(72.0f);
    constexpr float MostFlexed = glm::radians(42.0f);
    const glm::quat shin = pose.Place(leg.Lower()).rotation;
    const float nearMat = 1 - glm::smoothstep(0.1f, 0.24f, pose.Place(leg.End()).position.y);
    const float upright = glm::smoothstep(0.25f, 0.55f, (shin * Up).y);
    const float kneeling = glm::smoothstep(0.2f, 0.7f, -(shin * Forward).y) * (1 - upright);

    const glm::vec3 matUp = glm::inverse(shin) * Up;
    // Cancels the lean of the shin: leaning 20 degrees forward gives a pitch of -20, which leaves
    // the sole flat. The floor of 0.2 keeps the angle from running away when the shin lies down.
    const float flatPitch = std::clamp(std::atan2(matUp.z, std::max(matUp.y, 0.2f)), -MostFlexed, Pointed);
    const float flatRoll = std::clamp(-std::asin(std::clamp(matUp.x, -1.0f, 1.0f)), -0.5f, 0.5f);
    // In the air both blends vanish and the loose 22 degrees remain.
    const float pitch = glm::mix(glm::mix(Loose, Pointed, kneeling * nearMat), flatPitch, upright * nearMat);
    const glm::vec2 easy(pitch, flatRoll * upright * nearMat);
    return hooked > 0 ? glm::mix(easy, glm::vec2(Hooked, 0), hooked) : easy;
}

void BendAnkle(Pose& pose, Limb leg, glm::vec2 bend)
{
    pose.rotations[leg.End()] = glm::angleAxis(bend.x, Across) * glm::angleAxis(bend.y, Forward);
}

HandShape GripOn(const Pose& pose, Limb arm, glm::vec3 point)
{
    constexpr float Most = glm::radians(80.0f);
    const BonePlace wrist = pose.Place(arm.End());
    // Within 0.03 of the wrist the direction shrinks towards zero, so the hand does not flip when
    // the point passes through it. At 0.015 it counts half.
    const glm::vec3 towards = Capped(glm::inverse(wrist.rotation) * (point - wrist.position) / 0.03f, 1);
    const glm::vec3 thumbDown = glm::cross(PalmAtRest(arm.side), AlongArm(arm.side)) * Handedness(arm.side);
    // Flexion is 0 for a point straight along the hand, 20 degrees for one square to it, and at
    // most 60 for one behind it.
    return {.pronation = Most * glm::dot(towards, thumbDown),
            .curl = 0.68f,
            .flexion = Most * std::clamp(0.25f - glm::dot(towards, AlongArm(arm.side)), 0.0f, 0.75f)};
}

glm::vec3 Locate(const Target& target, const Both<Pose>& poses, int fighter, glm::vec3 root)
{
    if (target.on == Target::On::Mat)
    {
        return target.point;
    }
    const Pose& holder = poses[target.on == Target::On::Self ? fighter : 1 - fighter];
    const glm::vec3 point = holder.Carried(target.bone, target.point);
    // Steps back towards the root by the girth, but not past the root. A point on the mat is used
    // as it is, without girth.
    return point + Capped(root - point, target.girth);
}
}
