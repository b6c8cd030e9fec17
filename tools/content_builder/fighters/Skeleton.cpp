/*
 * Builds the resting skeleton from a table of the middle and left bones, mirroring the left ones
 * across x = 0 for the right. The table is in centimetres and is scaled once, when Skeleton is
 * first called; later calls return that same array. The OnSide functions do the mirroring for
 * bones and for points, here and for callers, and SkeletonModel turns the array into nodes.
 */
#include "content_builder/fighters/Skeleton.hpp"

namespace Ferrowind::Builder
{
namespace
{
// The step from a left bone to its right twin. It holds only while Bone lists both sides in the
// same order.
constexpr int BonesOfOneSide = static_cast<int>(Bone::RightShoulder) - static_cast<int>(Bone::LeftShoulder);

/// A bone of the middle or of the left side, in centimetres. The sculptures in content/bodies share these joints.
struct Row
{
    const char* name;
    Bone parent;
    glm::vec3 joint;
    Capsule flesh;
    float shadow = 0;
};

using enum Bone;
// A row's position is its Bone value, so rows and enum must keep the same order. Hips names itself
// as parent only to fill the field; MakeSkeleton makes that -1.
constexpr Row Rows[] = {
    {"Hips", Hips, {0, 96, 0}, {{-5, 95, 0}, {5, 95, 0}, 12.5f}, 22},
    {"Spine", Hips, {0, 108, -0.5f}, {{-3.5f, 112, 0.5f}, {3.5f, 112, 0.5f}, 12}},
    {"Chest", Spine, {0, 124, -1}, {{-5.5f, 132, 0}, {5.5f, 132, 0}, 13}, 24},
    {"Neck", Chest, {0, 147, -2}, {{0, 147, -2}, {0, 156, -1}, 6}},
    {"Head", Neck, {0, 156, -1}, {{0, 162, 2}, {0, 169, -0.3f}, 10.4f}, 13},
    {"Shoulder", Chest, {3, 143, -1}, {{5, 143, -2}, {14.5f, 141.5f, -1.5f}, 6.5f}},
    {"UpperArm", LeftShoulder, {16.5f, 141.5f, -1.5f}, {{16.5f, 141.5f, -1.5f}, {36.3f, 121.7f, -1.5f}, 6.5f}},
    {"Forearm", LeftUpperArm, {36.3f, 121.7f, -1.5f}, {{36.3f, 121.7f, -1.5f}, {52, 106, -1.5f}, 5.2f}, 10},
    {"Hand", LeftForearm, {54.7f, 103.3f, -1.5f}, {{56.5f, 101.5f, -1.5f}, {60.5f, 97.5f, -1.5f}, 3}, 8},
    {"Fingers", LeftHand, {61.4f, 96.6f, -1.5f}, {{61.4f, 96.6f, -1.5f}, {64.6f, 93.4f, -1.5f}, 1.5f}},
    {"Fingertips", LeftFingers, {64.6f, 93.4f, -1.5f}, {{64.6f, 93.4f, -1.5f}, {67, 91, -1.5f}, 1.2f}},
    {"Thumb", LeftHand, {56.2f, 100.8f, 0.8f}, {{56.2f, 100.8f, 0.8f}, {60, 94.5f, 6}, 1.3f}},
    {"Thigh", Hips, {9.5f, 92, 0}, {{10, 87, 0}, {12.5f, 51, 0}, 8.8f}},
    {"Shin", LeftThigh, {12.5f, 50, 0}, {{12.5f, 50, 0}, {15, 15, 0}, 6.8f}, 14},
    {"Foot", LeftShin, {15.5f, 8, 0}, {{15.5f, 3.6f, -2.5f}, {15.5f, 3.6f, 10.5f}, 3.6f}, 11},
    {"Toes", LeftFoot, {15.5f, 2.2f, 13}, {{15.5f, 1.8f, 13}, {15.5f, 1.8f, 17.5f}, 1.8f}, 8},
    {"Deltoid", LeftShoulder, {16.5f, 141.5f, -1.5f}, {{16.5f, 141.5f, -1.5f}, {16.5f, 141.5f, -1.5f}, 0}},
    {"SkirtNear", Hips, {9.4f, 97.5f, 11.2f}, {{9.4f, 97.5f, 11.2f}, {9.4f, 97.5f, 11.2f}, 0}},
    {"SkirtNearOnThigh", LeftThigh, {9.4f, 97.5f, 11.2f}, {{9.4f, 97.5f, 11.2f}, {9.4f, 97.5f, 11.2f}, 0}},
    {"SkirtBend", Hips, {10, 94, 11.3f}, {{10, 94, 11.3f}, {10, 94, 11.3f}, 0}},
    {"SkirtBendOnThigh", LeftThigh, {10, 94, 11.3f}, {{10, 94, 11.3f}, {10, 94, 11.3f}, 0}},
    {"SkirtFar", Hips, {10.5f, 90.5f, 11.4f}, {{10.5f, 90.5f, 11.4f}, {10.5f, 90.5f, 11.4f}, 0}},
    {"SkirtFarOnThigh", LeftThigh, {10.5f, 90.5f, 11.4f}, {{10.5f, 90.5f, 11.4f}, {10.5f, 90.5f, 11.4f}, 0}},
    {"SkirtEnd", Hips, {10.9f, 87, 11.45f}, {{10.9f, 87, 11.45f}, {10.9f, 87, 11.45f}, 0}},
    {"SkirtEndOnThigh", LeftThigh, {10.9f, 87, 11.45f}, {{10.9f, 87, 11.45f}, {10.9f, 87, 11.45f}, 0}},
};

PerBone<BoneInfo> MakeSkeleton()
{
    PerBone<BoneInfo> bones;
    for (const Side side : {Side::Left, Side::Right})
    {
        // The middle bones are written on both passes. The second swaps the ends of a capsule such
        // as that of the hips, from -5 to 5, which leaves its shape the same.
        for (int index = 0; index < static_cast<int>(std::size(Rows)); ++index)
        {
            const Row& row = Rows[index];
            const Bone bone = static_cast<Bone>(index);
            const std::string prefix = bone < LeftShoulder ? "" : side == Side::Left ? "Left" : "Right";
            const auto place = [&](glm::vec3 point) { return OnSide(side, point) * Centimetre; };
            bones[OnSide(side, bone)] = {
                .name = prefix + row.name,
                .parent = bone == Hips ? -1 : static_cast<int>(OnSide(side, row.parent)),
                .joint = place(row.joint),
                .flesh = {place(row.flesh.from), place(row.flesh.to), row.flesh.radius * Centimetre},
                .shadow = row.shadow * Centimetre};
        }
    }
    return bones;
}
}

const PerBone<BoneInfo>& Skeleton()
{
    static const PerBone<BoneInfo> bones = MakeSkeleton();
    return bones;
}

Bone OnSide(Side side, Bone leftBone)
{
    const bool hasTwin = side == Side::Right && leftBone >= LeftShoulder;
    // Bones of the middle come back unchanged. Give the left bone: a right one would be moved on
    // by a whole side again.
    return hasTwin ? static_cast<Bone>(static_cast<int>(leftBone) + BonesOfOneSide) : leftBone;
}

bool IsSkirt(Bone bone)
{
    const auto inBlock = [bone](Side side) {
        // A range test, so the skirt bones of a side must stay together in Bone, from SkirtNear to
        // SkirtEndOnThigh.
        return bone >= OnSide(side, LeftSkirtNear) && bone <= OnSide(side, LeftSkirtEndOnThigh);
    };
    return inBlock(Side::Left) || inBlock(Side::Right);
}

glm::vec3 OnSide(Side side, glm::vec3 left)
{
    // Fits points and directions. A rotation needs its yaw and roll reversed instead.
    return {side == Side::Left ? left.x : -left.x, left.y, left.z};
}

Model SkeletonModel()
{
    Model model{.jointCount = BoneCount};
    for (const BoneInfo& bone : Skeleton())
    {
        // Joints are stored in body space but nodes want the offset from the parent: the neck at
        // (0, 147, -2) on the chest at (0, 124, -1) gives (0, 23, -1).
        const glm::vec3 origin = bone.parent < 0 ? glm::vec3(0) : Skeleton()[bone.parent].joint;
        model.nodes.push_back(
            {.name = bone.name, .parent = bone.parent, .translation = bone.joint - origin, .shadow = bone.shadow});
    }
    // Added after the bones, so that node and bone indices agree and it stays outside the joint
    // count.
    model.nodes.push_back({.name = "HeadContainer",
                           .parent = static_cast<int>(Head),
                           .translation = HeadCentre - Skeleton()[Head].joint});
    return model;
}
}
