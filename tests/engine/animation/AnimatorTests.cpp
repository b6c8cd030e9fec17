/*
 * Plays hand-made clips on a puppet and keyed tracks on widgets, and compares positions after
 * known amounts of time. Slide builds a clip that moves a single node, so a test can tell which
 * clip is acting on the puppet. Wipe wraps one track in a widget with a state of two seconds, for
 * both the playing test and the faulty tracks.
 */
#include "engine/animation/Animator.hpp"

#include "../EngineTest.hpp"
#include "../render/TestModels.hpp"
#include "engine/animation/WidgetAnimator.hpp"

namespace Ferrowind::Testing
{
namespace
{
struct AnimatorTest : EngineTest
{
    /// Moves a node along x for one second.
    static ClipPtr Slide(const char* node, float from, float to)
    {
        return std::make_shared<AnimationClip>(AnimationClip{
            .length = 1, .channels = {{.node = node, .times = {0, 1}, .values = {{from, 0, 0, 1}, {to, 0, 0, 1}}}}});
    }

    float X(const char* node) const { return animator->GetObject().Find(node)->LocalPosition().x; }

    Ref<Animator> animator = MakePuppet(Color::White())->GetObject().AddComponent<Animator>();
};

TEST_F(AnimatorTest, PlaysAtItsSpeedHoldsTheLastPoseAndRebinds)
{
    animator->SetClip("Animation0", Slide("hips", 2, 4));
    animator->SetSpeed(0.5f);
    animator->Play("Animation0");
    EXPECT_EQ(X("hips"), 2);
    // One second at half speed is half the clip, midway between 2 and 4. The 300 frames after it
    // run well past the end.
    Frames(60);
    EXPECT_NEAR(X("hips"), 3, 0.03);
    Frames(300);
    EXPECT_EQ(X("hips"), 4);
    animator->Rebind();
    EXPECT_EQ(X("hips"), 0);
}

TEST_F(AnimatorTest, CrossFadesWithoutAJumpEvenWhenInterrupted)
{
    animator->ApplyOverrides({{"Animation0", Slide("hips", 4, 4)}, {"Animation1", Slide("arm", 8, 8)}});
    animator->Play("Animation0");
    animator->CrossFade("Animation1", 0.5f);
    // Half of the fade: the new clip leaves the hips alone, so they go from 4 towards their rest
    // at 0, while the arm goes from 0 towards 8.
    animator->Advance(0.25f);
    EXPECT_FLOAT_EQ(X("hips"), 2);
    EXPECT_FLOAT_EQ(X("arm"), 4);

    animator->SetClip("Animation0", Slide("tail", 1, 1));
    animator->CrossFade("Animation0", 0.5f);
    // The arm must set out from the blended 4, not from the 8 of its clip. A linear fade would
    // already be at 3.92 here, outside the tolerance, so the fade has to start gently.
    animator->Advance(0.01f);
    EXPECT_NEAR(X("arm"), 4, 0.02);
    animator->Advance(0.5f);
    EXPECT_EQ(X("hips"), 0);
    EXPECT_EQ(X("arm"), 0);
}

std::string Wipe(std::string_view track)
{
    // The track stands on the third line of this text, where the test of broken tracks expects the
    // error; keep the line breaks.
    return fmt::format(R"(<Widget component="WidgetAnimator" width="200" height="10">
                            <State name="In" length="2">
                              <Track {}/>
                            </State>
                            <Widget name="blade"/>
                          </Widget>)",
                       track);
}

TEST_F(AnimatorTest, WidgetKeysHoldAtTheEndWhileNormalizedTimeGoesOn)
{
    const auto wipe =
        Make(Wipe(R"(target="blade" property="slideX" keys="0 -1, 1 0 linear")"))->GetComponent<WidgetAnimator>();
    const auto blade = wipe->GetObject().Find("blade").As<Widget>();
    wipe->Play("In");
    EXPECT_EQ(blade->X(), -200);
    // A quarter of a second takes the slide from -1 to -0.75, which is -150 of 200. One frame
    // moves the blade by 3.3, so the tolerance allows for one.
    Frames(15);
    EXPECT_NEAR(blade->X(), -150, 4);
    // Makes 180 frames or 3 s in all: the keys ended after 1 s, and 3 s of a state 2 s long is
    // 1.5.
    Frames(165);
    EXPECT_EQ(blade->X(), 0);
    EXPECT_NEAR(wipe->NormalizedTime(), 1.5, 0.02);
}

TEST_F(AnimatorTest, ABrokenTrackNamesItsLine)
{
    // Among the faults are times that run backwards, an empty list of keys and a missing one.
    for (const char* track :
         {R"(property="size" keys="0 1")", R"(property="x" keys="1 0, 0 1")", R"(property="x" keys="")",
          R"(property="x" keys="0 1 bouncy")", R"(property="x")", R"(property="x" keys="0 1" loop="true")"})
        EXPECT_THAT([&] { Make(Wipe(track)); }, testing::ThrowsMessage<std::exception>(testing::HasSubstr(":3")))
            << track;
}
}
}
