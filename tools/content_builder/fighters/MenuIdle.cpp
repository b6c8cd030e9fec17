/*
 * Makes a looping idle clip by sampling one pose function at even phases. The pose is built from
 * sines of whole turns, so phase 1 meets phase 0 again. Hips, spine and chest are set first,
 * because the head and limbs are then solved against where those have carried them.
 */
#include "content_builder/fighters/MenuIdle.hpp"

namespace Ferrowind::Builder
{
namespace
{
glm::quat Turn(float pitch, float yaw, float roll)
{
    return glm::quat(glm::radians(glm::vec3(pitch, yaw, roll)));
}
}

Pose MenuIdlePose(Frame frame, float phase)
{
    const float sway = std::sin(glm::two_pi<float>() * phase);
    const float breath = std::sin(2 * glm::two_pi<float>() * phase);
    // This is half of sin(2x), so it peaks at 0.5 and the head turns at most 2.5 degrees.
    const float glance = std::sin(glm::two_pi<float>() * phase) * std::cos(glm::two_pi<float>() * phase);

    Pose pose;
    pose.hips += glm::vec3(0.012f * sway, -0.014f + 0.002f * breath, 0.005f);
    pose.rotations[Bone::Hips] = Turn(1, 0, 1.2f * sway);
    pose.rotations[Bone::Spine] = Turn(-1 - 0.6f * breath, 0, -0.9f * sway);
    pose.rotations[Bone::Chest] = Turn(-1.5f - 1.1f * breath, 1.5f * sway, -0.7f * sway);
    pose.Orient(Bone::Head, Turn(1.5f, 5 * glance, 0));

    // A wider body holds its hands further out.
    const float handsApart = std::array{0.28f, 0.35f, 0.31f}[static_cast<std::size_t>(frame)];
    for (const Side side : {Side::Left, Side::Right})
    {
        pose.ReachWithLeg(side, OnSide(side, {0.185f, 0.08f, 0}), OnSide(side, {0.25f, 0, 1}));
        // OnSide mirrors vectors, not rotations, so the yaw changes sign by hand.
        pose.Orient(OnSide(side, Bone::LeftFoot), Turn(0, side == Side::Left ? 14 : -14, 0));
        const glm::vec3 wrist = OnSide(side, {handsApart + 0.004f * breath, 0.915f + 0.006f * breath, 0.075f});
        pose.ReachWithArm(side, wrist + glm::vec3(0.01f * sway, 0, 0), OnSide(side, {0.6f, 0, -1}));
        pose.AimHand(side, OnSide(side, {0.05f, -1, 0.3f}), OnSide(side, {-1, 0, -0.75f}));
        pose.CurlHand(side, 0.85f + 0.04f * breath);
    }
    return pose;
}

Clip MenuIdleClip(Frame frame)
{
    constexpr float Seconds = 7;
    constexpr int Steps = 56;
    std::vector<Pose> poses;
    // Both ends count: 57 poses make 56 steps of an eighth of a second.
    for (int step = 0; step <= Steps; ++step)
    {
        poses.push_back(MenuIdlePose(frame, static_cast<float>(step) / Steps));
    }
    return BakeClip("Idle", poses, Seconds);
}
}
