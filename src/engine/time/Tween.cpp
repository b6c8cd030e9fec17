/*
 * Moves values over game time by writing an eased mix of a start and an end value into a target.
 * The factory functions go through `Animate` and `Start`, which put a shared state into the
 * engine's list, and the chained setters change that same state. `Tweens::RunFrame` advances the
 * listed states. Killing a tween only marks it; the next pass over the list removes it.
 */
#include "engine/time/Tween.hpp"

#include "engine/Engine.hpp"
#include "engine/ui/Widget.hpp"

#include <numbers>

namespace Ferrowind
{
float Eased(Ease ease, float t)
{
    constexpr float pi = std::numbers::pi_v<float>;
    constexpr float overshoot = 1.70158f;
    // Keeps both ends exact: without this, `OutElastic` would finish at about 1.0005.
    if (t <= 0 || t >= 1)
        return t <= 0 ? 0 : 1;
    const float rest = 1 - t;
    switch (ease)
    {
    case Ease::Linear: break;
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return 1 - rest * rest;
    case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * rest * rest;
    case Ease::InSine: return 1 - std::cos(t * pi / 2);
    case Ease::OutSine: return std::sin(t * pi / 2);
    case Ease::InOutSine: return (1 - std::cos(t * pi)) / 2;
    case Ease::OutCubic: return 1 - rest * rest * rest;
    // Peaks about 10% past the end, near t = 0.58, then comes back.
    case Ease::OutBack: return 1 - rest * rest * ((overshoot + 1) * rest - overshoot);
    case Ease::OutElastic: return 1 - std::exp2(-10 * t) * std::cos(t * 2 * pi / 0.3f);
    }
    return t;
}

// Shared by the `Tween` handles and the engine's list. `apply` stays empty until the first step
// has called `begin`, and so also tells whether the tween has begun. `completed` implies `ended`,
// while a tween killed on its way has `ended` alone.
struct Tween::State
{
    using Apply = std::function<void(float fraction)>;

    bool IsPlaying() const { return !ended && target && tagLifetime.IsAlive(); }
    void Advance(Clocks::Ticks now);
    float FractionAfter(Clocks::Ticks elapsed) const;

    Ref<const Tracked> target;
    const Tracked* tag = nullptr;
    Lifetime tagLifetime;
    Channel channel = Channel::Value;

    std::int64_t frameMade = 0;
    Clocks::Ticks start = 0;
    Clocks::Ticks duration = 0;
    Ease ease = Ease::OutQuad;
    int plays = 1;
    bool yoyo = false;
    bool snap = false;
    bool ended = false;
    bool completed = false;

    /// Reads the start value and gives the function that moves it.
    std::function<Apply()> begin;
    Apply apply;
    std::function<void()> onStart;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;
};

float Tween::State::FractionAfter(Clocks::Ticks elapsed) const
{
    // At the end of the last play the remainder below can be 0, which would throw the value back
    // to its start, and a zero duration cannot be divided by. An even number of yoyo plays ends
    // where it began.
    if (completed || duration == 0)
        return yoyo && plays % 2 == 0 ? 0 : 1;
    const float within = static_cast<float>(elapsed % duration) / static_cast<float>(duration);
    // With a duration of 1 s and 1.25 s elapsed, `within` is 0.25, and a yoyo on its way back
    // gives 0.75.
    return yoyo && elapsed / duration % 2 == 1 ? 1 - within : within;
}

void Tween::State::Advance(Clocks::Ticks now)
{
    if (now < start)
        return;
    if (!apply)
    {
        if (onStart)
            onStart();
        // `onStart` may have killed the tween or destroyed the target, which `begin` is about to
        // read.
        if (!IsPlaying())
            return;
        apply = begin();
    }
    // Set before the calls below, so that callbacks already see a finished tween as over.
    ended = completed = plays != Endless && now - start >= duration * plays;
    apply(Eased(ease, FractionAfter(now - start)));
    if (onUpdate)
        onUpdate();
    if (completed && onComplete)
        onComplete();
}

void Tweens::RunFrame()
{
    const Clocks& clocks = Engine::Current().clocks;
    // Callbacks may add tweens and so move the vector's storage. The index and the fixed count
    // allow for that, and the state itself stays put on the heap.
    for (std::size_t index = 0, count = playing.size(); index < count; ++index)
    {
        Tween::State& tween = *playing[index];
        if (!tween.IsPlaying() || tween.frameMade == clocks.frame)
            continue;
        try
        {
            tween.Advance(clocks.game);
        }
        catch (const std::exception&)
        {
            LogCurrentException("a tween");
            tween.ended = true;
        }
    }
    std::erase_if(playing, [](const auto& tween) { return !tween->IsPlaying(); });
}

Tween Tween::Start(const Tracked& target, Channel channel, float seconds)
{
    Engine& engine = Engine::Current();
    Tween tween;
    tween.state = engine.tweens.playing.emplace_back(std::make_shared<State>());
    tween.state->target = target;
    tween.state->channel = channel;
    tween.state->frameMade = engine.clocks.frame;
    // Time counts from the frame that made the tween, so without a delay its first step, one frame
    // later, already covers that frame's `gameStep`.
    tween.state->start = engine.clocks.game;
    tween.state->duration = Clocks::ToTicks(seconds);
    return tween;
}

template <class Target, class Result, class Get, class Set>
Tween Tween::Animate(const Ref<Target>& target, Channel channel, Result to, float seconds, Get get, Set set)
{
    Tween tween = Start(*target, channel, seconds);
    // `state` is a bare pointer because the closure is stored in that very state; a shared one
    // would keep itself alive. `from` is read only when `begin` runs, after any delay and
    // `onStart`.
    tween.state->begin = [=, state = tween.state.get()] {
        return [=, from = Result(std::invoke(get, *target))](float fraction) {
            // Takes `to` itself at the end, free of rounding errors from the mix.
            Result value = fraction == 1 ? to : Lerp(from, to, fraction);
            if constexpr (!std::is_same_v<Result, Color>)
                value = state->snap ? glm::round(value) : value;
            std::invoke(set, *target, value);
        };
    };
    return tween;
}

Tween Tween::Move(const Ref<Widget>& target, Vec2 to, float seconds)
{
    return Animate(target, Channel::Transform, to, seconds, &Widget::AnchoredPosition, &Widget::SetAnchoredPosition);
}

Tween Tween::MoveX(const Ref<Widget>& target, float to, float seconds)
{
    return Animate(target, Channel::Transform, to, seconds, &Widget::X, &Widget::SetX);
}

Tween Tween::MoveY(const Ref<Widget>& target, float to, float seconds)
{
    return Animate(target, Channel::Transform, to, seconds, &Widget::Y, &Widget::SetY);
}

Tween Tween::MoveLocal(const Ref<Object>& target, Vec3 to, float seconds)
{
    return Animate(target, Channel::Transform, to, seconds, &Object::LocalPosition, &Object::SetLocalPosition);
}

Tween Tween::MoveWorld(const Ref<Object>& target, Vec3 to, float seconds)
{
    return Animate(target, Channel::Transform, to, seconds, &Object::Position, &Object::SetPosition);
}

Tween Tween::Scale(const Ref<Object>& target, Vec3 to, float seconds)
{
    return Animate(target, Channel::Transform, to, seconds, &Object::LocalScale,
                   [](Object& object, Vec3 value) { object.SetLocalScale(value); });
}

// The angles are mixed as plain numbers: from 350 to 10 degrees it turns back by 340 instead of on
// by 20.
Tween Tween::Rotate(const Ref<Object>& target, Vec3 to, float seconds)
{
    return Animate(target, Channel::Transform, to, seconds, &Object::LocalEuler, &Object::SetLocalEuler);
}

Tween Tween::Resize(const Ref<Widget>& target, Vec2 to, float seconds)
{
    return Animate(target, Channel::Transform, to, seconds, &Widget::Size, &Widget::SetSize);
}

// Both corners travel in one Vec4, so a single tween keeps them in step.
Tween Tween::MoveAnchors(const Ref<Widget>& target, Vec2 min, Vec2 max, float seconds)
{
    return Animate(
        target, Channel::Transform, Vec4(min, max), seconds,
        [](const Widget& widget) { return Vec4(widget.AnchorMin(), widget.AnchorMax()); },
        [](Widget& widget, Vec4 both) { widget.SetAnchors({both.x, both.y}, {both.z, both.w}); });
}

Tween Tween::Fade(const Ref<Widget>& target, float to, float seconds)
{
    return Animate(target, Channel::Opacity, to, seconds, &Widget::Alpha, &Widget::SetAlpha);
}

Tween Tween::Tint(const Ref<Widget>& target, Color to, float seconds)
{
    return Animate(target, Channel::Color, to, seconds, &Widget::GetColor, &Widget::SetColor);
}

// The target is neither read nor changed here: it bounds the tween's life and is what `Kill` looks
// for.
Tween Tween::Value(const Tracked* target, float from, float to, float seconds, std::function<void(float)> apply)
{
    return Animate(
        Ref<const Tracked>(target), Channel::Value, to, seconds, [from](const Tracked&) { return from; },
        [apply = std::move(apply)](const Tracked&, float value) { apply(value); });
}

void Tween::Kill(const Ref<const Tracked>& target)
{
    // Entries are only marked, because a callback may kill tweens while `RunFrame` walks this
    // list.
    for (const auto& tween : Engine::Current().tweens.playing)
        tween->ended |= tween->target == target;
}

void Tween::Kill(const Ref<const Tracked>& target, Channel channel)
{
    for (const auto& tween : Engine::Current().tweens.playing)
        tween->ended |= tween->target == target && tween->channel == channel;
}

// `tag` must not be null: untagged tweens hold null and would all match.
void Tween::KillTagged(const Tracked* tag)
{
    for (const auto& tween : Engine::Current().tweens.playing)
        tween->ended |= tween->tag == tag;
}

void Tween::Kill() const
{
    if (state)
        state->ended = true;
}

Tween Tween::Delay(float seconds) const
{
    // Shifts the start once for all plays, and repeated delays add up.
    state->start += Clocks::ToTicks(seconds);
    return *this;
}

Tween Tween::SetEase(Ease ease) const
{
    state->ease = ease;
    return *this;
}

Tween Tween::Loop(int count) const
{
    // A count of 0 still plays once, and a negative one is endless.
    state->plays = count < 0 ? Endless : std::max(count, 1);
    return *this;
}

Tween Tween::Yoyo(int count) const
{
    // `Yoyo(2)` goes there and back and ends at the start value; `Yoyo(3)` ends at the far one.
    state->yoyo = true;
    return Loop(count);
}

Tween Tween::Snap() const
{
    state->snap = true;
    return *this;
}

Tween Tween::Tag(const Tracked* tag) const
{
    state->tag = tag;
    state->tagLifetime = tag->GetLifetime();
    return *this;
}

Tween Tween::OnStart(const Tracked* owner, std::function<void()> callback) const
{
    // An empty callback leaves an earlier one in place, while a further one replaces it.
    // `OnUpdate` and `OnComplete` do the same.
    if (callback)
        state->onStart = owner->Guard(std::move(callback));
    return *this;
}

Tween Tween::OnUpdate(const Tracked* owner, std::function<void()> callback) const
{
    if (callback)
        state->onUpdate = owner->Guard(std::move(callback));
    return *this;
}

Tween Tween::OnComplete(const Tracked* owner, std::function<void()> callback) const
{
    if (callback)
        state->onComplete = owner->Guard(std::move(callback));
    return *this;
}

bool Tween::IsPlaying() const
{
    return state && state->IsPlaying();
}

bool Tween::await_resume() const
{
    // An empty `Tween` counts as over, so awaiting it goes straight on and gives false.
    return state && state->completed;
}
}
