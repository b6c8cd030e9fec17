#include "base/Files.hpp"
#include "content_builder/moves/Choreography.hpp"
#include "content_builder/moves/Film.hpp"
#include "testing/Folders.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <gmock/gmock.h>

namespace Ferrowind::Builder
{
namespace
{
float ArmLength()
{
    const auto joint = [](Bone bone) { return Skeleton()[bone].joint; };
    return glm::distance(joint(Bone::LeftUpperArm), joint(Bone::LeftForearm)) +
           glm::distance(joint(Bone::LeftForearm), joint(Bone::LeftHand));
}

TEST(Poses, AnArmToldToReachBeyondItsLengthEndsStraightTowardsItsTarget)
{
    // The shoulder follows a raised or forward arm, and the wrist still gets as far from it as the arm is long.
    struct Case
    {
        const char* way;
        glm::vec3 left; ///< In centimetres over the mat, for a fighter who stands at the middle facing +z.
    };
    const Case cases[] = {{"ahead", {20, 140, 120}},
                          {"up", {20, 280, 0}},
                          {"across", {-60, 120, 60}},
                          {"aside", {150, 130, 0}},
                          {"down and ahead", {20, 40, 70}}};
    for (const Case& reach : cases)
    {
        SCOPED_TRACE(reach.way);
        const glm::vec3 right(-reach.left.x, reach.left.y, reach.left.z);
        const Testing::TemporaryFolder folder;
        Files::Write(folder.Path() / "common/test.poses",
                     fmt::format("pose Apart\n  a body 0 96 0\n  b body 0 96 300 180\n"
                                 "move reach from Apart\nkey 1\n  a hand.l {} {} {}; hand.r {} {} {}\nend 2 Apart\n",
                                 reach.left.x, reach.left.y, reach.left.z, right.x, right.y, right.z));
        const Film film = Animate(Choreography::Read(folder.Path()).Move("reach").take);
        const Pose& pose = film.at(FramesPerSecond)[0];
        for (const auto& [side, target] : {std::pair{Side::Left, reach.left}, {Side::Right, right}})
        {
            const glm::vec3 shoulder = pose.Place(OnSide(side, Bone::LeftUpperArm)).position;
            const glm::vec3 wrist = pose.Place(OnSide(side, Bone::LeftHand)).position;
            EXPECT_GT(glm::distance(shoulder, wrist), ArmLength() - 0.005f);
            // Rounding can put the cosine of an arm aimed straight at its target just over one.
            const float cosine =
                glm::dot(glm::normalize(wrist - shoulder), glm::normalize(target * Centimetre - shoulder));
            const float off = glm::degrees(std::acos(std::clamp(cosine, -1.0f, 1.0f)));
            EXPECT_LT(off, 3);
        }
    }
}
}
}
