/*
 * Turns a take into poses for both fighters, frame by frame, and measures how far the result
 * strays from plausible motion. Solving samples the timeline into one solver per frame, alternates
 * blurring their yields with relaxing them, then eases the limbs and pulls the lapels. A whole
 * take is afterwards slid from its landing to its home, while a still skips that. Clips are cut
 * per fighter from the finished film, relative to that fighter's corner.
 */
#include "content_builder/moves/Film.hpp"

#include "content_builder/moves/Contact.hpp"
#include "content_builder/moves/Easing.hpp"
#include "content_builder/moves/Solver.hpp"

#include <fmt/format.h>

namespace Ferrowind::Builder
{
namespace
{
constexpr float CornerDistance = 2;

/// Each frame is solved by itself, so neighbours may dodge an obstacle on different sides. Blurring what they yield
/// over time between the passes makes them agree.
struct Pass
{
    float blurFrames;
    int rounds;
    Solver::Obstacles obstacles;
};

// A blur of 0 leaves the yields as they are, so the first pass solves each frame alone. Relaxing
// follows each blur because averaged yields may push the bodies back into obstacles.
constexpr Pass Passes[] = {{0, 22, Solver::Obstacles::All},
                           {3, 8, Solver::Obstacles::All},
                           {1.8f, 6, Solver::Obstacles::MatAndTrunks},
                           {1, 10, Solver::Obstacles::MatAndTrunks}};

/// The window narrows towards the first and the last frame, which must stay exactly on their stances.
void Blur(std::vector<Solver>& frames, float width)
{
    const int count = static_cast<int>(frames.size());
    // Sums go to a separate list so that each frame averages its neighbours' unblurred yields.
    std::vector<Both<Yield>> blurred(count);
    for (int frame = 0; frame < count; ++frame)
    {
        // A width of 3 reaches 7 frames to each side, but only 2 at frame 2 and none at either
        // end.
        const int radius = std::min({static_cast<int>(2.5f * width), frame, count - 1 - frame});
        const auto weight = [&](int offset) {
            // The middle weight is given outright, since a width of 0 would make it 0 / 0.
            return offset == 0 ? 1 : std::exp(-static_cast<float>(offset * offset) / (2 * width * width));
        };
        float total = 0;
        for (int offset = -radius; offset <= radius; ++offset)
        {
            total += weight(offset);
        }
        for (int offset = -radius; offset <= radius; ++offset)
        {
            blurred[frame][0].Add(frames[frame + offset].yields[0], weight(offset) / total);
            blurred[frame][1].Add(frames[frame + offset].yields[1], weight(offset) / total);
        }
    }
    for (int frame = 0; frame < count; ++frame)
    {
        frames[frame].yields = blurred[frame];
    }
}

// Gives steps + 1 frames, the first at time 0 and the last at the take's full length; steps must
// be at least 1.
Film Solve(const Take& take, int steps)
{
    const Timeline timeline(take);
    std::vector<Solver> frames;
    for (int frame = 0; frame <= steps; ++frame)
    {
        frames.emplace_back(timeline.At(take.Length() * static_cast<float>(frame) / static_cast<float>(steps)));
    }
    for (const Pass& pass : Passes)
    {
        Blur(frames, pass.blurFrames);
        for (Solver& frame : frames)
        {
            frame.Relax(pass.rounds, pass.obstacles);
        }
    }
    Film film(frames.size());
    for (const int fighter : {0, 1})
    {
        std::vector<Pose> poses;
        poses.reserve(frames.size());
        for (const Solver& frame : frames)
        {
            poses.push_back(frame.Poses()[fighter]);
        }
        // Easing compares neighbouring frames, so it needs one fighter's poses as a sequence of
        // their own.
        EaseLimbs(poses);
        for (std::size_t frame = 0; frame < film.size(); ++frame)
        {
            film[frame][fighter] = poses[frame];
        }
    }
    // Lapels come after easing so that they follow the final limbs, and in frame order because
    // each frame is given the finished one before it.
    for (std::size_t frame = 0; frame < film.size(); ++frame)
    {
        PullLapels(film[frame], timeline.At(take.Length() * static_cast<float>(frame) / static_cast<float>(steps)),
                   frame > 0 ? &film[frame - 1] : nullptr);
    }
    return film;
}

/// Slides the pair from where it lands to its home, fastest while the trunks move most, which hides it best.
void Drift(Film& film, const Placement& landing, const Placement& home)
{
    std::vector<float> travelled{0};
    for (std::size_t frame = 1; frame < film.size(); ++frame)
    {
        // The small start keeps the total above zero when nobody moves; the slide is then spread
        // evenly over the frames.
        float step = 1e-5f;
        for (const int fighter : {0, 1})
        {
            for (const Bone bone : {Bone::Hips, Bone::Neck})
            {
                step += glm::distance(film[frame][fighter].Place(bone).position,
                                      film[frame - 1][fighter].Place(bone).position);
            }
        }
        travelled.push_back(travelled.back() + step);
    }
    // Takes the short way round: a difference of 350 degrees becomes -10.
    const float turn = std::remainder(home.turn - landing.turn, glm::two_pi<float>());
    for (std::size_t frame = 0; frame < film.size(); ++frame)
    {
        const float share = travelled[frame] / travelled.back();
        Placement drift{turn * share};
        // Turning about the origin also swings the landing spot, so that is taken back out. At
        // share 0 the shift is zero, and at share 1 the landing spot comes to rest on the home
        // spot.
        drift.shift = home.shift * share - drift.Rotation() * landing.shift * share;
        film[frame] = {Placed(film[frame][0], drift), Placed(film[frame][1], drift)};
    }
}

// Equal amounts keep the earliest frame, and a negative depth does not replace the initial 0.
void Note(Flaws::Worst& worst, float amount, std::size_t frame, Bone bone)
{
    if (!(amount <= worst.amount))
    {
        worst = {amount, frame, bone};
    }
}
}

Film Animate(const Take& take)
{
    // The length is rounded to whole steps: 1.01 s gives 30 steps and 31 frames, spread over the
    // full 1.01 s.
    Film film = Solve(take, static_cast<int>(std::lround(take.Length() * FramesPerSecond)));
    Drift(film, take.landing, take.home);
    return film;
}

Both<Pose> Still(const Both<Posture>& postures)
{
    // Two equal keys and one step give two frames, both of them ends, so neither blurring nor
    // easing changes them.
    return Solve({.keys = {{0, postures}, {1, postures}}}, 1).front();
}

Placement Corner(int fighter)
{
    return fighter == 0 ? Placement{0, {0, 0, -CornerDistance}} : Placement{glm::pi<float>(), {0, 0, CornerDistance}};
}

Pose Placed(Pose pose, const Placement& placement)
{
    pose.hips = placement.Apply(pose.hips);
    pose.rotations[Bone::Hips] = placement.Rotation() * pose.rotations[Bone::Hips];
    return pose;
}

Clip ClipOf(const Film& film, int fighter, float length)
{
    // Builds the inverse of the corner's placement. For fighter 1 the turn is -pi and the shift
    // (0, 0, 2), which brings hips at (0, 0, 2) to the origin.
    Placement fromCorner{-Corner(fighter).turn};
    fromCorner.shift = -(fromCorner.Rotation() * Corner(fighter).shift);
    std::vector<Pose> frames;
    for (const Both<Pose>& poses : film)
    {
        frames.push_back(Placed(poses[fighter], fromCorner));
    }
    return BakeClip("Clip", frames, length);
}

Flaws Flaws::Of(const Film& film)
{
    Flaws flaws;
    for (std::size_t frame = 0; frame < film.size(); ++frame)
    {
        const Both<Pose>& now = film[frame];
        // At the ends the frame stands in for its missing neighbour, so the first and last jolt
        // are the whole step to the one neighbour, and the first twist is zero.
        const Both<Pose>& before = film[frame == 0 ? 0 : frame - 1];
        const Both<Pose>& after = film[std::min(frame + 1, film.size() - 1)];
        for (const Bone bone : TrunkBones)
        {
            for (const Bone other : TrunkBones)
            {
                // Every trunk bone of one fighter is tried against every one of the other; the
                // bone noted is fighter 0's.
                Note(flaws.trunkOverlap, Touch(now[0].Flesh(bone), now[1].Flesh(other)).depth, frame, bone);
            }
        }
        for (int index = 0; index < 2 * BoneCount; ++index)
        {
            const int fighter = index / BoneCount;
            const auto bone = static_cast<Bone>(index % BoneCount);
            const BonePlace place = now[fighter].Place(bone);
            const BonePlace last = before[fighter].Place(bone);
            // The second difference of position: a joint at 0, 4 and 5 cm along a line gives 5 - 8
            // + 0 = -3 cm, while steady motion gives zero.
            const glm::vec3 jolt = after[fighter].Place(bone).position - 2.0f * place.position + last.position;
            Note(flaws.underMat, TouchMat(now[fighter].Flesh(bone)).depth, frame, bone);
            Note(flaws.jolt, glm::length(jolt), frame, bone);
            Note(flaws.twist, AngleBetween(place.rotation, last.rotation), frame, bone);
        }
    }
    return flaws;
}

std::vector<std::string> Flaws::Complaints() const
{
    std::vector<std::string> complaints;
    const auto check = [&](const Worst& worst, float unit, float limit, std::string_view what) {
        // An amount exactly at its limit passes, and one that is not a number is reported.
        if (!(worst.amount / unit <= limit))
        {
            // The time assumes a film at FramesPerSecond, as Animate makes: frame 45 reads as 1.50
            // s.
            complaints.push_back(fmt::format("{} at {:.2f} s: {:.1f} {}", Skeleton()[worst.bone].name,
                                             static_cast<float>(worst.frame) / FramesPerSecond, worst.amount / unit,
                                             what));
        }
    };
    check(underMat, Centimetre, 2, "cm under the mat");
    check(trunkOverlap, Centimetre, 5, "cm inside the opponent");
    check(jolt, Centimetre, 12, "cm off its path");
    check(twist, glm::radians(1.0f), 45, "degrees in one frame");
    return complaints;
}
}
