#pragma once

#include "content_builder/moves/Timeline.hpp"

namespace Ferrowind::Builder
{
/// How far a fighter has given way to the mat and to the opponent.
struct Yield
{
    void Add(const Yield& other, float weight);

    glm::vec3 shift{0};
    glm::vec3 turn{0}; ///< A rotation vector, like `neck`.
    glm::vec3 neck{0};
    PerLimb<glm::vec3> ends{};
    PerLimb<float> swivels{};
    PerLimb<glm::vec2> ankles{};
};

/// Poses both fighters at one instant, as near to their wishes as their bodies let them.
class Solver
{
public:
    enum class Obstacles
    {
        All,
        MatAndTrunks ///< What must never be passed through, even by a limb that is slipping past another.
    };

    explicit Solver(const Both<Wish>& wishes);

    /// Pushes the bodies out of what they are in, a little in each round.
    void Relax(int rounds, Obstacles obstacles);
    const Both<Pose>& Poses() const { return poses; }

    Both<Yield> yields;

private:
    void Assemble();
    void GiveWay(int fighter, const Both<PerBone<Capsule>>& flesh, Obstacles obstacles);

    Both<Wish> wishes;
    Both<Pose> poses;
};
}
