/*
 * Moves a glow along sampled points, a step each frame, and then lets its trail die out. Carry
 * only sets the number and builds a three-point curve for Play. It is no coroutine itself, so both
 * positions are read when it is called, and the curve does not follow objects that move later.
 */
#include "game/combat/cards/TweenPath.hpp"

#include "base/Numbers.hpp"
#include "game/core/util/Geometry.hpp"

namespace Ferrowind
{
DODU_COMPONENT(TweenPathHelper);
DODU_COMPONENT(TweenPathFollowHelper);

std::vector<Vec3> TweenPathHelper::GetPoints() const
{
    std::vector<Vec3> points;
    points.reserve(transforms.size());
    for (const Ref<Object>& node : transforms)
        points.push_back(node->Position());
    return points;
}

void TweenPathFollowHelper::Describe(Fields& fields)
{
    DODU_BIND(fields, head, particlesToWait);
    DODU_BIND_OPTIONAL(fields, amountText);
    DODU_SETTINGS(fields, time, completeAfterWait);
}

Routine TweenPathFollowHelper::Play(std::vector<Vec3> nodes)
{
    const std::vector<Vec3> samples = PathUtil::GetPath(nodes);
    Object& glow = GetObject();
    // The fade of an earlier flight ends by hiding this object, which would cut the new flight
    // short.
    fadeCR.Stop();
    glow.SetActive(false);
    glow.SetPosition(samples.front());
    glow.SetActive(true);
    head->SetActive(true);

    // It trails the curve at first and catches up towards the end.
    for (float progress = 0; progress <= 1;)
    {
        // With 20 samples, progress 0.5 aims at sample 11. At 0.95 the index is 20, past the end,
        // so the glow rests until it is set on the last sample after the loop.
        const std::size_t next = Numbers::Round(progress * static_cast<float>(samples.size())) + 1;
        progress += Time::Delta() / time;
        if (next < samples.size())
            glow.SetPosition(Lerp(glow.Position(), samples[next], std::min(progress, 1.f)));
        co_await NextFrame();
    }
    glow.SetPosition(samples.back());
    if (completeAfterWait)
        co_await FadeCR();
    else
        fadeCR = StartRoutine(FadeCR());
}

Routine TweenPathFollowHelper::Carry(int amount, Ref<Object> from, Ref<Object> to, float drop)
{
    // The text is optional for Play, but Carry needs it bound.
    amountText->SetText(fmt::format("+{}", amount));
    const Vec3 middle = MathUtil::GetMiddlePoint(from->Position(), to->Position()) - Vec3(0, drop, 0);
    return Play({from->Position(), middle, to->Position()});
}

Routine TweenPathFollowHelper::FadeCR()
{
    head->SetActive(false);
    for (const Ref<Particles>& trail : particlesToWait)
        trail->Stop();
    // The object stays active until the last trail has stopped; with no trails the wait passes at
    // once.
    co_await Until(
        [this] { return std::ranges::none_of(particlesToWait, [](const auto& trail) { return trail->IsPlaying(); }); });
    SetActive(false);
}
}
