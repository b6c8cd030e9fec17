#pragma once

#include "content_builder/fighters/Pose.hpp"
#include "content_builder/moves/Posture.hpp"

namespace Ferrowind::Builder
{
constexpr float FramesPerSecond = 30;

/// Both fighters frame by frame, in the space of the mat: "a" comes from -z, and the middle of the mat is the origin.
using Film = std::vector<Both<Pose>>;

Film Animate(const Take& take);
/// The fighters as they would lie at a key.
Both<Pose> Still(const Both<Posture>& postures);

/// Where the game stands a fighter's model: on its own side of the mat, facing the middle. Clips count from there.
Placement Corner(int fighter);
Pose Placed(Pose pose, const Placement& placement);
Clip ClipOf(const Film& film, int fighter, float length);

/// The worst of a film, in metres and radians, and the frames in which it happens.
struct Flaws
{
    struct Worst
    {
        float amount = 0;
        std::size_t frame = 0;
        Bone bone = Bone::Hips;
    };

    static Flaws Of(const Film& film);
    /// One line for each limit that is broken.
    std::vector<std::string> Complaints() const;

    Worst underMat;
    Worst trunkOverlap;
    Worst jolt;  ///< The change in a joint's step from one frame to the next.
    Worst twist; ///< A bone's turn from one frame to the next.
};
}
