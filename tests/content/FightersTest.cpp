/*
 * Checks the fighters by what their parts yield: where limbs end up, how a baked clip moves, which
 * bones hold the skin, and whether looks differ. The first two tests need only poses and the
 * skeleton, while the last two build a Wardrobe from the source content.
 */
#include "content_builder/fighters/Wardrobe.hpp"
#include "testing/Folders.hpp"

#include <gmock/gmock.h>
#include <set>

namespace Ferrowind::Builder
{
namespace
{
TEST(Fighters, LimbsReachTheirTargetsAndBendTheWayAsked)
{
    for (const Side side : {Side::Left, Side::Right})
    {
        Pose pose;
        // Moved and turned hips make sure that the limbs are solved in the world's space and not
        // in the body's own.
        pose.hips = {0.3f, 0.5f, -0.2f};
        pose.rotations[Bone::Hips] = glm::quat(glm::vec3(0.6f, 1, 0.2f));
        const auto placeOf = [&](Bone leftBone) { return pose.Place(OnSide(side, leftBone)).position; };
        // The targets lie about 0.32 from the shoulder and 0.5 from the hip joint, near enough
        // that elbow and knee must bend.
        const glm::vec3 wrist = placeOf(Bone::LeftUpperArm) + glm::vec3(0.2f, 0, 0.25f);
        const glm::vec3 ankle = placeOf(Bone::LeftThigh) + glm::vec3(0.4f, 0, 0.3f);

        // The last argument is the way the joint should bend: the elbow down here, the knee up
        // below.
        pose.ReachWithArm(side, wrist, {0, -1, 0});
        pose.AimHand(side, {0, 1, 0}, {0, 0, 1});
        pose.ReachWithLeg(side, ankle, {0, 1, 0});

        EXPECT_LT(glm::distance(placeOf(Bone::LeftHand), wrist), 1e-3f);
        EXPECT_LT(placeOf(Bone::LeftForearm).y, wrist.y - 0.1f);
        EXPECT_GT(placeOf(Bone::LeftFingers).y, wrist.y + 0.09f);
        EXPECT_LT(glm::distance(placeOf(Bone::LeftFoot), ankle), 1e-3f);
        EXPECT_GT(placeOf(Bone::LeftShin).y, ankle.y + 0.2f);
    }
}

TEST(Fighters, ADeltoidFollowsAnArmThatTwistsPastAHalfTurnWithoutAJump)
{
    // Turning about the line from shoulder to wrist is pure twist and leaves the arm's direction
    // alone.
    const glm::vec3 along = glm::normalize(Skeleton()[Bone::LeftHand].joint - Skeleton()[Bone::LeftUpperArm].joint);
    std::vector<Pose> frames(31);
    for (std::size_t frame = 0; frame < frames.size(); ++frame)
    {
        // Runs from 150 to 210 degrees and passes 180 at frame 15, where the shorter way round
        // changes sides.
        const float degrees = 150 + 2.0f * static_cast<float>(frame);
        frames[frame].rotations[Bone::LeftUpperArm] = glm::angleAxis(glm::radians(degrees), along);
    }
    const Clip clip = BakeClip("twist", frames, 1);
    const std::vector<glm::quat>& deltoid = clip.tracks[static_cast<int>(Bone::LeftDeltoid)].rotations;
    ASSERT_EQ(deltoid.size(), frames.size());
    for (std::size_t frame = 1; frame < deltoid.size(); ++frame)
    {
        // A quaternion and its negative are the same rotation, hence the absolute value; the cap
        // at 1 keeps rounding from making acos return NaN. The arm itself turns 2 degrees a frame.
        EXPECT_LT(glm::degrees(2 * std::acos(std::min(std::abs(glm::dot(deltoid[frame - 1], deltoid[frame])), 1.0f))),
                  3)
            << "at frame " << frame;
    }
}

TEST(Fighters, EveryVertexFollowsBonesThatAreNearIt)
{
    const Wardrobe wardrobe(Testing::SourceFolder() / "content");
    const Body& body = wardrobe.BodyOf({Gender::Male, Frame::Heavy}, Detail::Fight);
    for (const Mesh* mesh : {&body.skin, &body.jacket, &body.trousers, &body.belt, &body.beltEnds})
    {
        for (const Vertex& vertex : mesh->vertices)
        {
            ASSERT_NEAR(glm::dot(vertex.weights, glm::vec4(1)), 1, 1e-4f);
            // Weights of 0.02 or less pull too little to matter, so the check stops at the first
            // of them.
            for (int slot = 0; slot < 4 && vertex.weights[slot] > 0.02f; ++slot)
            {
                const BoneInfo& bone = Skeleton()[vertex.joints[slot]];
                ASSERT_LT(glm::distance(vertex.position, bone.joint), 0.52f) << bone.name;
            }
        }
    }
}

TEST(Fighters, NoTwoCosmeticsAndNoTwoBeltsAreAlike)
{
    const Wardrobe wardrobe(Testing::SourceFolder() / "content");
    std::set<std::string> looks;
    for (Cosmetic cosmetic : wardrobe.Cosmetics())
    {
        // The shape is part of the key, so one drawing on two different shapes counts as two
        // looks.
        EXPECT_TRUE(looks.insert(cosmetic.values["shape"] + wardrobe.Drawing(cosmetic)).second) << cosmetic.id;
    }
    for (int level = 1; level <= BeltCount; ++level)
    {
        // Belts are compared by their pixels, so two drawings that differ only in their text would
        // still be caught.
        const Bitmap belt = RenderSvg(wardrobe.BeltDrawing(level));
        EXPECT_TRUE(looks.emplace(belt.rgba.begin(), belt.rgba.end()).second) << "belt " << level;
    }
}
}
}
