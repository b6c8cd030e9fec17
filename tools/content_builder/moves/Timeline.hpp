#pragma once

#include "content_builder/moves/Rig.hpp"

namespace Ferrowind::Builder
{
/// A limb at a key, with what follows from the whole of that key.
struct LimbKey
{
    Target target;
    glm::vec3 reach{0}; ///< From its root to its end, in the space of the trunk.
    float swivel = 0;
    HandShape hand;
};

/// A limb on its way from one key to the next.
struct LimbWish
{
    /// Where it wants to end, given how the fighters lie. A hold that both keys share is kept all the way.
    glm::vec3 End(const LimbRig& rig, const Both<Pose>& poses, int fighter) const;
    float Swivel() const;
    HandShape Hand() const;

    LimbKey from;
    LimbKey to;
    float share = 0;
    float lift = 0; ///< Of a tapping hand.
};

/// A lapel on its way from one key to the next. Out of the belt its end goes where it is held, and the cloth before the
/// end goes round what it is fed under, or else straight there.
struct LapelWish
{
    /// Pulls the skirt of the lapel's side out of the jacket, if it is held in either key. The frame before, if any,
    /// keeps the band turning smoothly.
    void Pull(const Both<Pose>& unpulled, const Both<Pose>* previous, int fighter, Side lapel, Pose& pose) const;

    std::optional<LapelGoal> from;
    std::optional<LapelGoal> to;
    float share = 0;
};

/// What a fighter would do at one instant if nothing were in the way.
struct Wish
{
    Trunk trunk;
    PerLimb<LimbWish> limbs;
    std::array<LapelWish, 2> lapels; ///< The left lapel first.
};

/// Pulls the lapels of posed fighters out to where they are held, going on smoothly from the frame before if there is
/// one.
void PullLapels(Both<Pose>& poses, const Both<Wish>& wishes, const Both<Pose>* previous = nullptr);

/// Fills the time between the keys of a take.
class Timeline
{
public:
    explicit Timeline(Take take);

    Both<Wish> At(float time) const;

private:
    Trunk TrunkAt(int fighter, std::size_t key, float share) const;

    Take take;
    std::vector<Both<PerLimb<LimbKey>>> limbKeys;
};
}
