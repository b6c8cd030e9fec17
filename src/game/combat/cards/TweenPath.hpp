#pragma once

#include "engine/Api.hpp"
#include "engine/ui/Particles.hpp"

namespace Ferrowind
{
/// A curve through objects of a template.
class TweenPathHelper : public Component
{
public:
    /// Where the nodes are now, in the world.
    std::vector<Vec3> GetPoints() const;

    void Describe(Fields& fields) override { DODU_BIND(fields, transforms); }

private:
    std::vector<Ref<Object>> transforms;
};

/// A glow that shows only while it flies along a curve.
class TweenPathFollowHelper : public Component
{
public:
    /// Both end once the trail has faded after the arrival, or on arrival without `completeAfterWait`.
    Routine Play(std::vector<Vec3> nodes);
    /// Carries a number along a curve whose middle sags by `drop`.
    Routine Carry(int amount, Ref<Object> from, Ref<Object> to, float drop);

    void Describe(Fields& fields) override;

private:
    Routine FadeCR();

    float time = 1;
    bool completeAfterWait = true;
    Ref<Widget> head;
    Ref<Text> amountText;
    std::vector<Ref<Particles>> particlesToWait;
    RoutineHandle fadeCR;
};

/// How far the flights to the scoreboard sag.
inline constexpr float advantageDrop = 50;
inline constexpr float pointDrop = 75;
}
