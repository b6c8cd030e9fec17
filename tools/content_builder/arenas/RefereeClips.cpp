/*
 * Turns short lists of timed keys into the referee's animation clips. Each list goes through
 * Gesture, which samples it at a steady rate, has PoseOf build a whole-body pose from the two keys
 * around each moment, blends them and bakes the result. Arms are written for the left side and
 * mirrored when the right one is used, so one list serves both hands. A list needs at least two
 * keys, starts at 0 and has rising times, and its first and last keys hold the same pose so that a
 * clip ends where it began.
 */
#include "content_builder/arenas/RefereeClips.hpp"

#include "content_builder/fighters/Pose.hpp"

#include <fmt/format.h>

namespace Ferrowind::Builder
{
namespace
{
// Gesture rounds to whole steps, so the true spacing can differ a little: 2.56 s gives 51 steps of
// about 0.0502 s.
constexpr float FramesPerSecond = 20;

/// How the left arm is held; the right one mirrors it.
struct Arm
{
    // A place to reach, unlike the three below, which are directions and need not have unit
    // length.
    glm::vec3 wrist;
    glm::vec3 elbow;
    glm::vec3 fingers;
    glm::vec3 palm;
    // From 0 for the flat hand of Overhead to 1 for Fist.
    float curl = 0;
};

constexpr Arm Hanging{{0.32f, 0.92f, 0.05f}, {0.5f, 0, -1}, {0, -1, 0.2f}, {-1, 0, -0.3f}, 0.35f};
constexpr Arm Behind{{0.13f, 1, -0.21f}, {1, 0, -0.4f}, {-0.8f, -0.6f, 0}, {0, 0, -1}, 0.5f};
constexpr Arm OnKnee{{0.21f, 0.68f, 0.17f}, {1, 0.2f, -0.4f}, {-0.3f, -0.8f, 0.5f}, {0, -0.5f, -1}, 0.3f};
constexpr Arm OnHip{{0.27f, 1.03f, 0.02f}, {1, 0, -0.3f}, {-0.5f, -0.6f, 0.6f}, {-1, 0, -0.3f}, 0.4f};
constexpr Arm Watch{{0.05f, 1.24f, 0.33f}, {1, -0.4f, 0}, {-1, 0.1f, 0.3f}, {0, -1, 0.3f}, 0.8f};
constexpr Arm Shoulder{{0.36f, 1.42f, 0.2f}, {0.6f, -1, 0}, {0, 1, 0.2f}, {0, 0, 1}, 0.9f};
constexpr Arm Overhead{{0.3f, 1.99f, 0.06f}, {1, 0, 0.3f}, {0.1f, 1, 0}, {0, 0, 1}, 0};
// Lower than Overhead and with the fingers curled, so that going back up reads as a new point.
constexpr Arm Dipped{{0.32f, 1.82f, 0.1f}, {1, -0.2f, 0.3f}, {0, 1, 0.1f}, {0, 0, 1}, 0.8f};
constexpr Arm Folded{{0.16f, 1.36f, 0.3f}, {1, -0.3f, 0}, {-0.6f, 0, 1}, {0, -1, 0}, 0.1f};
constexpr Arm Level{{0.74f, 1.43f, 0.03f}, {0, -0.3f, -1}, {1, 0, 0}, {0, -1, 0}, 0};
constexpr Arm Pointing{{0.45f, 1.15f, 0.4f}, {0.6f, -1, -0.4f}, {0.5f, -0.3f, 0.8f}, {-1, 0, 0.5f}, 0.2f};
constexpr Arm Fist{{0.46f, 1.66f, 0.07f}, {1, -0.7f, 0}, {0, 1, 0}, {0, 0, 1}, 1};
/// The start is signalled out to his side, clear of the fighter in front of him.
constexpr Arm Ahead{{0.36f, 1.55f, 0.46f}, {0.8f, -1, 0}, {0.3f, 0.4f, 1}, {-1, 0, 0}, 0};
constexpr Arm Chopped{{0.38f, 0.98f, 0.4f}, {0.8f, -0.5f, -1}, {0.3f, -0.6f, 1}, {-1, 0, 0}, 0};

// The lists below mostly fill this by position, so the order of the fields matters. What a key
// leaves out falls back to standing upright with both arms hanging.
struct Key
{
    float time = 0;
    Arm arm = Hanging; ///< The one that signals.
    Arm other = Hanging;
    float stoop = 0;   ///< 1 is bent over with the hands on the knees.
    glm::vec2 gaze{0}; ///< Degrees down, and towards the signalling side.
    /// How far each foot, the left and then the right, has stepped to his left, and how high it is lifted.
    glm::vec2 step{0};
    glm::vec2 lift{0};
};

// Takes degrees. Positive pitch tips forwards, and positive yaw turns to his left (+x).
glm::quat Turn(float pitch, float yaw)
{
    return glm::quat(glm::radians(glm::vec3(pitch, yaw, 0)));
}

Pose PoseOf(const Key& key, Side signalling)
{
    // The gaze is counted towards the signalling hand, so its sign flips when that is the right
    // one.
    const float towards = signalling == Side::Left ? key.gaze.y : -key.gaze.y;
    Pose pose;
    // The hips stay midway between the feet; at full stoop they sink 13 cm and move 16 cm back,
    // which keeps the bent body over the feet.
    pose.hips += glm::vec3((key.step.x + key.step.y) / 2, -0.01f - 0.12f * key.stoop, -0.16f * key.stoop);
    pose.rotations[Bone::Hips] = Turn(34 * key.stoop, 0);
    pose.rotations[Bone::Spine] = Turn(10 * key.stoop, towards / 5);
    pose.rotations[Bone::Chest] = Turn(6 * key.stoop, towards / 5);
    // The sideways gaze is given out in growing shares: for 20 degrees the spine and chest get 4
    // each, the neck 10 and the head 20.
    pose.Orient(Bone::Neck, Turn(30 * key.stoop + key.gaze.x / 2, towards / 2));
    pose.Orient(Bone::Head, Turn(8 + key.gaze.x, towards));
    for (const Side side : {Side::Left, Side::Right})
    {
        const Arm& arm = side == signalling ? key.arm : key.other;
        const std::size_t foot = side == Side::Left ? 0 : 1;
        // The step is added after the mirroring, because both feet count it towards his left;
        // inside OnSide the right foot would go the other way.
        pose.ReachWithLeg(side, OnSide(side, {0.17f, 0.08f, 0}) + glm::vec3(key.step[foot], key.lift[foot], 0),
                          OnSide(side, {0.25f, 0, 1}));
        pose.Orient(OnSide(side, Bone::LeftFoot), Turn(0, side == Side::Left ? 12 : -12));
        pose.ReachWithArm(side, OnSide(side, arm.wrist), OnSide(side, arm.elbow));
        pose.AimHand(side, OnSide(side, arm.fingers), OnSide(side, arm.palm));
        pose.CurlHand(side, arm.curl);
    }
    return pose;
}

Clip Gesture(std::string name, Side side, const std::vector<Key>& keys)
{
    // The last key sets the length, which must be above 0 because times are divided by it.
    const float length = keys.back().time;
    const int steps = static_cast<int>(std::round(length * FramesPerSecond));
    std::vector<Pose> frames;
    auto next = keys.begin() + 1;
    // Both ends are sampled, so there is one frame more than there are steps.
    for (int step = 0; step <= steps; ++step)
    {
        // Worked out from the step's share of the length rather than by adding up intervals, so
        // the last frame falls on the last key.
        const float time = length * static_cast<float>(step) / static_cast<float>(steps);
        // Moves on to the first key that is not yet past; the second condition keeps `next` on the
        // last key if rounding overshoots.
        while (next->time < time && next + 1 != keys.end())
            ++next;
        const Key& last = *(next - 1);
        // The easing brings the body to rest at each key, and two keys with the same pose make a
        // hold. Neighbouring keys need different times, since smoothstep has no defined result for
        // equal edges.
        Pose pose = Blend(PoseOf(last, side), PoseOf(*next, side), glm::smoothstep(last.time, next->time, time));
        // One breath spans the clip. It is neutral at both ends and also in the middle, so neither
        // a loop nor a clip stopped halfway jumps.
        const float breath = std::sin(glm::two_pi<float>() * time / length);
        pose.rotations[Bone::Chest] *= Turn(1.2f * breath, 0);
        frames.push_back(pose);
    }
    return BakeClip(std::move(name), frames, length);
}

/// The fingers move as one, so he opens the raised hand once for each point.
std::vector<Key> StartKeys()
{
    constexpr float Out = 0.5f;
    const auto at = [](float time, glm::vec2 step, glm::vec2 lift = {}, Arm arm = Hanging, float stoop = 0) {
        return Key{.time = time, .arm = arm, .stoop = stoop, .step = step, .lift = lift};
    };
    // The left foot goes out first and the right one follows while the arm rises; on the way back
    // the right foot leads. A foot is lifted 8 cm at the middle of its step while the other stays
    // planted.
    return {at(0, {}),
            at(0.18f, {Out / 2, 0}, {0.08f, 0}),
            at(0.34f, {Out, 0}),
            at(0.5f, {Out, Out / 2}, {0, 0.08f}, Ahead),
            at(0.66f, {Out, Out}, {}, Ahead),
            at(0.86f, {Out, Out}, {}, Ahead),
            at(1.06f, {Out, Out}, {}, Chopped, 0.25f),
            at(1.46f, {Out, Out}, {}, Chopped, 0.2f),
            at(1.9f, {Out, Out}),
            at(2.06f, {Out, Out / 2}, {0, 0.08f}),
            at(2.22f, {Out, 0}),
            at(2.38f, {Out / 2, 0}, {0.08f, 0}),
            at(2.56f, {})};
}

// For two points the hand is up at 0.5 s, dips at 0.68, is up again from 0.86 to 1.66, passes the
// shoulder at 1.97 and hangs at 2.32.
std::vector<Key> Points(int points)
{
    constexpr float Beat = 0.36f;
    std::vector<Key> keys{{0}, {0.25f, Shoulder}};
    float time = 0.5f;
    for (int point = 1; point <= points; ++point, time += Beat)
    {
        keys.push_back({time, Overhead});
        // Between points the hand dips for half a beat; after the last it stays up for 0.8 s.
        keys.push_back(point < points ? Key{time + Beat / 2, Dipped} : Key{time + 0.8f, Overhead});
    }
    // The loop has already moved `time` one beat past the last point, so this comes 0.31 s after
    // the hold ends. An offset below 0.44 would put it before that end and break the order of the
    // keys.
    keys.push_back({time + 0.75f, Shoulder});
    keys.push_back({time + 1.1f});
    return keys;
}
}

std::vector<Clip> RefereeClips()
{
    std::vector<Clip> clips{
        Gesture("Stand", Side::Left, {{0}, {.time = 1.4f, .gaze = {4, 7}}, {.time = 3, .gaze = {5, -6}}, {4}}),
        Gesture("HandsBehind", Side::Left, {{0, Behind, Behind}, {2, Behind, Behind, 0, {6, -8}}, {4, Behind, Behind}}),
        // He stands behind the far fighter, so he steps out to his left to start the fight, and back afterwards.
        Gesture("Start", Side::Left, StartKeys()),
        // An idle clip is only played to its middle.
        Gesture("LeanIn", Side::Left,
                {{0}, {0.9f, OnKnee, OnKnee, 1}, {2.8f, OnKnee, OnKnee, 1, {3, -12}}, {3.7f}, {7.4f}}),
        Gesture("Peer", Side::Left,
                {{0}, {0.7f, OnHip, OnHip, 0, {8, 16}}, {2.4f, OnHip, OnHip, 0, {8, -14}}, {3.1f}, {6.2f}}),
        Gesture("CheckWatch", Side::Left,
                {{0}, {0.6f, Watch, Hanging, 0, {24, 6}}, {1.5f, Watch, Hanging, 0, {26, 6}}, {2.2f}, {4.4f}}),
    };
    for (const auto& [side, hand] : {std::pair(Side::Left, "Left"), std::pair(Side::Right, "Right")})
    {
        // The names become Left2 to Left4 and Right2 to Right4.
        for (const int points : {2, 3, 4})
            clips.push_back(Gesture(fmt::format("{}{}", hand, points), side, Points(points)));
        clips.push_back(Gesture(fmt::format("{}Advantage", hand), side,
                                {{0}, {0.3f, Folded}, {0.6f, Level, Hanging, 0, {-5, 25}}, {1.8f, Level}, {2.4f}}));
        clips.push_back(Gesture(fmt::format("{}Penalty", hand), side,
                                {{0},
                                 {0.35f, Pointing, Hanging, 0, {6, 20}},
                                 {0.55f, Pointing, Hanging, 0, {6, 20}},
                                 {0.9f, Fist},
                                 {1.9f, Fist},
                                 {2.2f, Shoulder},
                                 {2.6f}}));
    }
    return clips;
}
}
