#include "base/Files.hpp"
#include "content_builder/frame/Sources.hpp"
#include "content_builder/moves/Choreography.hpp"
#include "content_builder/moves/Film.hpp"
#include "testing/Folders.hpp"

#include <gmock/gmock.h>

namespace Ferrowind::Builder
{
namespace
{
/// The angle at the ankle between the shin and the foot, in degrees: small where the toes are pulled up.
float AnkleAngle(const Pose& pose, Side side)
{
    const glm::vec3 ankle = pose.Place(OnSide(side, Bone::LeftFoot)).position;
    const glm::vec3 knee = glm::normalize(pose.Place(OnSide(side, Bone::LeftShin)).position - ankle);
    const glm::vec3 toes = glm::normalize(pose.Place(OnSide(side, Bone::LeftToes)).position - ankle);
    return glm::degrees(std::acos(glm::dot(knee, toes)));
}

Choreography Read(const std::string& text)
{
    const Testing::TemporaryFolder folder;
    Files::Write(folder.Path() / "common/test.poses", text);
    return Choreography::Read(folder.Path());
}

TEST(Poses, AHookedFootPullsItsToesUpForItsKeyAndPointsThemAgainAfter)
{
    // Both of the lying fighter's feet are up in the air alike; only the left one hooks, and only in the middle key.
    const Choreography choreography = Read(R"(pose Apart
  a body 0 96 -60
  b body 0 20 60 180 -90; feet free 10 -60 30 out 10
move hook from Apart
key 1
  b foot.l free 10 -60 30 out 10 hooked
key 2
  b foot.l free 10 -60 30 out 10
end 3 Apart
)");
    const Film film = Animate(choreography.Move("hook").take);
    const auto at = [&](float seconds) { return film.at(static_cast<std::size_t>(seconds * FramesPerSecond))[1]; };
    const float plain = AnkleAngle(at(1), Side::Right);
    EXPECT_LT(AnkleAngle(at(1), Side::Left), plain - 30);
    EXPECT_LT(AnkleAngle(at(1), Side::Left), 92);
    EXPECT_NEAR(AnkleAngle(at(2), Side::Left), AnkleAngle(at(2), Side::Right), 1);
    EXPECT_NEAR(AnkleAngle(at(0), Side::Left), AnkleAngle(at(0), Side::Right), 1);
    // It flexes on the way in and points again on the way out without a jerk.
    EXPECT_THAT(Flaws::Of(film).Complaints(), testing::IsEmpty());

    // A hand has no hook.
    EXPECT_THAT([] { Read("pose Rest\nmove wave from Rest\nkey 1\na hand.l 0 90 20 hooked\nend 2 Rest\n"); },
                testing::ThrowsMessage<SourceError>(testing::HasSubstr("\"hooked\" is out of place")));
}
}
}
