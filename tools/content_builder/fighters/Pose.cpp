/*
 * Poses the skeleton and turns poses into skinned meshes and clips. A pose stores the hips'
 * position and each bone's rotation relative to its parent; Place walks up the parents to find
 * where a bone really is, and Orient goes the other way, from a wanted rotation to a relative one.
 * The reaching, aiming and skirt methods build on these two, so what lies nearer the hips must be
 * set before them. The deltoids are worked out only when matrices or clips are made, from the
 * finished upper arms.
 */
#include "content_builder/fighters/Pose.hpp"

namespace Ferrowind::Builder
{
namespace
{
constexpr glm::quat Unturned(1, 0, 0, 0);
constexpr glm::vec3 Forward(0, 0, 1);

glm::vec3 RestDirection(Bone from, Bone to)
{
    return glm::normalize(Skeleton()[to].joint - Skeleton()[from].joint);
}

// The resting arm is straight and slopes down at 45 degrees: for the left one this is about (0.71,
// -0.71, 0).
glm::vec3 AlongArm(Side side)
{
    return OnSide(side, RestDirection(Bone::LeftUpperArm, Bone::LeftHand));
}

// The finished left-hand result is mirrored, about (-0.71, -0.71, 0) before that. A cross product
// of the mirrored arm would point out of the back of the right hand.
glm::vec3 PalmAtRest(Side side)
{
    return OnSide(side, glm::cross(AlongArm(Side::Left), Forward));
}

/// The unit vector square to `axis` that lies nearest to `wish`.
glm::vec3 SquareTo(glm::vec3 axis, glm::vec3 wish)
{
    // A `wish` lying along `axis` would give a zero cross product and no direction to normalize;
    // this nudge picks one.
    constexpr glm::vec3 TieBreaker(1e-5f, 2e-5f, 3e-5f);
    return glm::normalize(glm::cross(glm::cross(axis, wish + TieBreaker), axis));
}

/// How far a rotation turns round an axis, in radians from -pi to pi.
float TwistAbout(glm::vec3 axis, glm::quat rotation)
{
    // A quaternion and its negative are the same rotation. Taking the one with w at or above zero
    // keeps the angle within half a turn.
    const glm::quat shortWay = rotation.w < 0 ? -rotation : rotation;
    return 2 * std::atan2(glm::dot(glm::vec3(shortWay.x, shortWay.y, shortWay.z), axis), shortWay.w);
}

/// How far each upper arm, left and right, is twisted about the line that it rests along.
using ArmTwists = std::array<float, 2>;

/// The deltoids put on. Past a half turn a twist could as well be counted the other way round, so it is counted the
/// way nearest to `before`, the twists of the frame before, where there is one: then it never jumps a whole turn.
Pose WithDeltoids(Pose pose, ArmTwists& twists, bool before)
{
    constexpr float TwistLeftOut = 0.65f;
    for (const Side side : {Side::Left, Side::Right})
    {
        const glm::quat arm = pose.rotations[OnSide(side, Bone::LeftUpperArm)];
        float& twist = twists[side == Side::Left ? 0 : 1];
        const float now = TwistAbout(AlongArm(side), arm);
        // From 170 degrees to -170 the difference is -340, whose remainder is 20, so the count
        // goes on to 190.
        twist = before ? twist + std::remainder(now - twist, glm::two_pi<float>()) : now;
        // Deltoid and upper arm hang on the same shoulder, so the arm's relative rotation can be
        // reused. Taking out 0.65 of the twist leaves the deltoid 0.35 of it.
        pose.rotations[OnSide(side, Bone::LeftDeltoid)] = arm * glm::angleAxis(-TwistLeftOut * twist, AlongArm(side));
    }
    return pose;
}

/// Solves a limb of two bones with a hinge between them. `restBulge` is where the hinge points at rest.
void Reach(Pose& pose, Bone upper, glm::vec3 target, glm::vec3 bulge, glm::vec3 restBulge)
{
    constexpr float Shortest = 0.17f;
    constexpr float Longest = 0.9995f;
    // Counts on Bone listing the three bones of a limb one after another.
    const auto lower = static_cast<Bone>(static_cast<int>(upper) + 1);
    const auto end = static_cast<Bone>(static_cast<int>(upper) + 2);
    const float upperLength = glm::distance(Skeleton()[upper].joint, Skeleton()[lower].joint);
    const float lowerLength = glm::distance(Skeleton()[lower].joint, Skeleton()[end].joint);
    const float fullLength = upperLength + lowerLength;

    const glm::vec3 toTarget = target - pose.Place(upper).position;
    const glm::vec3 line = glm::normalize(toTarget);
    // The clamp keeps the triangle possible, so that the root below never sees a negative number.
    // The arm's bones are about 28 and 26 cm long: it may fold to 9.2 cm, well over their
    // difference of 2, and stretch to just short of 54.
    const float span = std::clamp(glm::length(toTarget), Shortest * fullLength, Longest * fullLength);
    // The cosine rule: how far along the line the hinge's foot lies. For two equal bones it is
    // half the span.
    const float along = (span * span + upperLength * upperLength - lowerLength * lowerLength) / (2 * span);
    const glm::vec3 outwards = SquareTo(line, bulge);
    const glm::vec3 hinge = line * along + outwards * std::sqrt(upperLength * upperLength - along * along);

    const glm::vec3 axis = glm::cross(line, outwards);
    // One rest direction serves both bones, as the limbs are straight at rest.
    const glm::vec3 restLine = RestDirection(upper, end);
    const glm::vec3 restAxis = glm::cross(restLine, restBulge);
    // The upper bone goes first, since orienting the lower one reads its parent's rotation.
    pose.Orient(upper, RotationBetween(restLine, restAxis, hinge, axis));
    pose.Orient(lower, RotationBetween(restLine, restAxis, line * span - hinge, axis));
}
}

glm::quat CollarboneFollowing(Side side, glm::vec3 upperArm)
{
    constexpr float ShoulderShare = 0.36f;
    // Zero for an arm at rest, which leaves the collarbone unturned. The sideways part is dropped
    // below, so only raising, lowering and swinging forwards or back move it.
    const glm::vec3 swing = upperArm - AlongArm(side);
    const glm::vec3 collarbone = RestDirection(OnSide(side, Bone::LeftShoulder), OnSide(side, Bone::LeftUpperArm));
    return glm::quat(collarbone, glm::normalize(collarbone + ShoulderShare * glm::vec3(0, swing.y, swing.z)));
}

Pose::Pose() : hips(Skeleton()[Bone::Hips].joint)
{
    rotations.fill(Unturned);
}

BonePlace Pose::Place(Bone bone) const
{
    const BoneInfo& info = Skeleton()[bone];
    if (info.parent < 0)
    {
        return {hips, rotations[bone]};
    }
    const BonePlace parent = Place(static_cast<Bone>(info.parent));
    // Pulls are kept in the space of the hips, whose own rotation has no parent above it and so
    // needs no walk.
    return {parent.position + parent.rotation * (info.joint - Skeleton()[info.parent].joint) +
                rotations[Bone::Hips] * pulls[bone],
            parent.rotation * rotations[bone]};
}

glm::vec3 Pose::Carried(Bone bone, glm::vec3 restPoint) const
{
    const BonePlace place = Place(bone);
    return place.position + place.rotation * (restPoint - Skeleton()[bone].joint);
}

Capsule Pose::Flesh(Bone bone) const
{
    const Capsule& rest = Skeleton()[bone].flesh;
    return {Carried(bone, rest.from), Carried(bone, rest.to), rest.radius};
}

void Pose::Orient(Bone bone, glm::quat rotation)
{
    const int parent = Skeleton()[bone].parent;
    const glm::quat inherited = parent < 0 ? Unturned : Place(static_cast<Bone>(parent)).rotation;
    // Relative to the parent as it is now: turning a parent afterwards carries this bone along and
    // undoes the wanted direction.
    rotations[bone] = glm::normalize(glm::inverse(inherited) * rotation);
}

void Pose::ReachWithArm(Side side, glm::vec3 target, glm::vec3 elbowDirection)
{
    const Bone shoulder = OnSide(side, Bone::LeftShoulder);
    const Bone upperArm = OnSide(side, Bone::LeftUpperArm);
    // With the shoulder unturned, the upper arm's rotation is in the space of the chest, as
    // CollarboneFollowing expects. Following then shifts the arm's own joint, so the reach is
    // solved again to bring the wrist back to the target.
    rotations[shoulder] = Unturned;
    Reach(*this, upperArm, target, elbowDirection, -Forward);
    rotations[shoulder] = CollarboneFollowing(side, rotations[upperArm] * AlongArm(side));
    Reach(*this, upperArm, target, elbowDirection, -Forward);
}

void Pose::ReachWithLeg(Side side, glm::vec3 target, glm::vec3 kneeDirection)
{
    Reach(*this, OnSide(side, Bone::LeftThigh), target, kneeDirection, Forward);
}

void Pose::AimHand(Side side, glm::vec3 fingers, glm::vec3 palm)
{
    const Bone hand = OnSide(side, Bone::LeftHand);
    const glm::vec3 axis = AlongArm(side);
    const glm::quat wanted = RotationBetween(axis, PalmAtRest(side), fingers, palm);
    Orient(hand, wanted);

    // The twist is about the forearm's own resting line, so the wrist stays where it is. The hand
    // hangs on the forearm and must be oriented anew.
    rotations[OnSide(side, Bone::LeftForearm)] *= glm::angleAxis(TwistAbout(axis, rotations[hand]) / 2, axis);
    Orient(hand, wanted);
}

void Pose::CurlHand(Side side, float curl)
{
    // Points backwards for the left hand and forwards for the right, so the same positive angle
    // closes both.
    const glm::vec3 knuckles = glm::cross(AlongArm(side), PalmAtRest(side));
    // The thumb rests spread out; it soon comes in beside the first finger, and then folds over it.
    const glm::quat thumbIn =
        glm::angleAxis(glm::radians(26 * std::min(1.0f, 3 * curl)), glm::cross(Forward, AlongArm(side)));
    rotations[OnSide(side, Bone::LeftFingers)] = glm::angleAxis(glm::radians(85 * curl), knuckles);
    // This adds to the fingers' own turn: in a full fist the tips stand at 85 + 105 = 190 degrees
    // from flat.
    rotations[OnSide(side, Bone::LeftFingertips)] = glm::angleAxis(glm::radians(105 * curl), knuckles);
    rotations[OnSide(side, Bone::LeftThumb)] = glm::angleAxis(glm::radians(16 * curl), knuckles) * thumbIn;
}

glm::vec3 Pose::Skirt(Bone onHips) const
{
    const auto onThigh = static_cast<Bone>(static_cast<int>(onHips) + 1);
    return glm::mix(Place(onHips).position, Place(onThigh).position, SkirtOnThigh);
}

void Pose::PullSkirt(Bone onHips, glm::vec3 pull)
{
    const auto onThigh = static_cast<Bone>(static_cast<int>(onHips) + 1);
    // Both bones of the pair get the same pull, so their mix in Skirt moves by just that much. The
    // hips must be turned before this, or they turn the pull too.
    pulls[onHips] = pulls[onThigh] = glm::inverse(rotations[Bone::Hips]) * pull;
}

void Pose::TurnSkirt(Bone onHips, glm::vec3 along, glm::vec3 facing, float share, const Pose* before)
{
    // At rest the band runs down the front edge of the skirt, from the bend to the end, and looks forwards and a little
    // out, as the jacket does there.
    const Side side = Skeleton()[onHips].joint.x >= 0 ? Side::Left : Side::Right;
    const glm::vec3 restAlong = RestDirection(OnSide(side, Bone::LeftSkirtBend), OnSide(side, Bone::LeftSkirtEnd));
    const glm::quat turn = RotationBetween(restAlong, OnSide(side, SkirtFacing), along, facing);
    // Of the ways there, the one that goes on from the pose before: both faces, each the short way and the long.
    const glm::quat otherFace = turn * glm::angleAxis(glm::pi<float>(), restAlong);
    for (const Bone bone : {onHips, static_cast<Bone>(static_cast<int>(onHips) + 1)})
    {
        // How the bone would be held without a turn of its own.
        const glm::quat carrier = Place(static_cast<Bone>(Skeleton()[bone].parent)).rotation;
        const glm::quat near = before ? before->Place(bone).rotation : carrier;
        glm::quat best = carrier;
        float nearest = -1;
        for (const glm::quat laid : {turn, -turn, otherFace, -otherFace})
        {
            // glm::mix doesn't switch to the shorter arc, so a rotation and its negative give two
            // different ways to the same end.
            const glm::quat way = glm::mix(carrier, laid, share);
            // The sign is ignored as both signs are one rotation, and starting from -1 lets the
            // first way in.
            if (std::abs(glm::dot(way, near)) > nearest)
            {
                nearest = std::abs(glm::dot(way, near));
                best = way;
            }
        }
        rotations[bone] = glm::normalize(glm::inverse(carrier) * best);
    }
}

glm::quat RotationBetween(glm::vec3 fromAxis, glm::vec3 fromSide, glm::vec3 toAxis, glm::vec3 toSide)
{
    const auto frame = [](glm::vec3 axis, glm::vec3 side) {
        const glm::vec3 x = glm::normalize(axis);
        const glm::vec3 y = SquareTo(x, side);
        return glm::mat3(x, y, glm::cross(x, y));
    };
    // Both frames are orthonormal, so the transpose serves as the inverse: out of the first frame,
    // into the second.
    return glm::quat_cast(frame(toAxis, toSide) * glm::transpose(frame(fromAxis, fromSide)));
}

Pose Blend(const Pose& from, const Pose& to, float share)
{
    Pose pose;
    pose.hips = glm::mix(from.hips, to.hips, share);
    for (int bone = 0; bone < BoneCount; ++bone)
    {
        pose.rotations[bone] = glm::slerp(from.rotations[bone], to.rotations[bone], share);
        pose.pulls[bone] = glm::mix(from.pulls[bone], to.pulls[bone], share);
    }
    return pose;
}

PerBone<glm::mat4> SkinMatrices(const Pose& pose)
{
    ArmTwists twists{};
    const Pose whole = WithDeltoids(pose, twists, false);
    PerBone<glm::mat4> matrices;
    for (int bone = 0; bone < BoneCount; ++bone)
    {
        const BonePlace place = whole.Place(static_cast<Bone>(bone));
        // Read from the right: the joint goes to the origin, the bone turns there, then moves to
        // its place. In the rest pose this comes to the identity.
        matrices[bone] = glm::translate(glm::translate(glm::mat4(1), place.position) * glm::mat4_cast(place.rotation),
                                        -Skeleton()[bone].joint);
    }
    return matrices;
}

Mesh Deformed(Mesh mesh, const PerBone<glm::mat4>& skinMatrices)
{
    for (Vertex& vertex : mesh.vertices)
    {
        glm::mat4 blended(0);
        // Stops at the first empty slot, so used slots must come first.
        for (int slot = 0; slot < 4 && vertex.weights[slot] > 0; ++slot)
        {
            blended += skinMatrices[vertex.joints[slot]] * vertex.weights[slot];
        }
        vertex.position = blended * glm::vec4(vertex.position, 1);
        vertex.normal = glm::normalize(glm::mat3(blended) * vertex.normal);
    }
    return mesh;
}

Clip BakeClip(std::string name, const std::vector<Pose>& frames, float length)
{
    Clip clip{std::move(name), length};
    for (const BoneInfo& bone : Skeleton())
    {
        clip.tracks.push_back({bone.name});
    }
    // The skirt moves and turns off its carriers only in the clips that pull a lapel.
    PerBone<bool> pulled{};
    for (int bone = 0; bone < BoneCount; ++bone)
    {
        // Decided for the whole clip, so a skirt track has a key for every frame or none at all.
        pulled[bone] =
            std::ranges::any_of(frames, [&](const Pose& frame) { return frame.pulls[bone] != glm::vec3(0); });
    }
    ArmTwists twists{};
    for (const Pose& frame : frames)
    {
        // Comparing addresses finds the first frame, which has no twists to go on from; this needs
        // the loop to go by reference.
        const Pose whole = WithDeltoids(frame, twists, &frame != &frames.front());
        for (int index = 0; index < BoneCount; ++index)
        {
            const auto bone = static_cast<Bone>(index);
            if (!IsSkirt(bone) || pulled[index])
            {
                clip.tracks[index].rotations.push_back(whole.rotations[index]);
            }
            if (IsSkirt(bone) && pulled[index])
            {
                const BonePlace parent = whole.Place(static_cast<Bone>(Skeleton()[index].parent));
                clip.tracks[index].translations.push_back(glm::inverse(parent.rotation) *
                                                          (whole.Place(bone).position - parent.position));
            }
        }
        // Hips is bone 0, so the front track is its own.
        clip.tracks.front().translations.push_back(frame.hips);
    }
    return clip;
}

std::string EncodeGlb(const Clip& clip)
{
    Model model = SkeletonModel();
    model.clips = {clip};
    return EncodeGlb(model);
}
}
