#pragma once

#include "engine/Math.hpp"
#include "engine/time/Routine.hpp"

#include <vector>

namespace Ferrowind
{
class Object;
class Widget;

enum class Ease
{
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InSine,
    OutSine,
    InOutSine,
    OutCubic,
    OutBack,
    OutElastic
};

/// The eased form of a fraction from 0 to 1.
float Eased(Ease ease, float fraction);

/// A value that moves over time. It begins in the next frame, from the value that its target has by then, also on an
/// inactive target, and ends with its target. Awaiting it tells whether it completed; a killed one never completes.
///
///     Tween::Fade(panel, 0, 0.25f).Delay(1).OnComplete(this, [this] { DestroyObject(); });
class Tween : public Wait
{
public:
    /// What a tween changes, so that one kind can be killed and the others left running.
    enum class Channel
    {
        Transform,
        Opacity,
        Color,
        Value
    };

    static constexpr int Endless = -1;

    Tween() = default;

    /// A widget's anchored position, or one part of it.
    static Tween Move(const Ref<Widget>& target, Vec2 to, float seconds);
    static Tween MoveX(const Ref<Widget>& target, float to, float seconds);
    static Tween MoveY(const Ref<Widget>& target, float to, float seconds);
    static Tween MoveLocal(const Ref<Object>& target, Vec3 to, float seconds);
    static Tween MoveWorld(const Ref<Object>& target, Vec3 to, float seconds);
    static Tween Scale(const Ref<Object>& target, Vec3 to, float seconds);
    static Tween Scale(const Ref<Object>& target, float to, float seconds) { return Scale(target, Vec3(to), seconds); }
    /// Local Euler degrees, through as many turns as lie between.
    static Tween Rotate(const Ref<Object>& target, Vec3 to, float seconds);
    static Tween Resize(const Ref<Widget>& target, Vec2 to, float seconds);
    static Tween MoveAnchors(const Ref<Widget>& target, Vec2 min, Vec2 max, float seconds);
    static Tween Fade(const Ref<Widget>& target, float to, float seconds);
    static Tween Tint(const Ref<Widget>& target, Color to, float seconds);

    /// Hands `apply` each value on the way.
    static Tween Value(const Tracked* target, float from, float to, float seconds, std::function<void(float)> apply);

    /// Stop tweens where they are.
    static void Kill(const Ref<const Tracked>& target);
    static void Kill(const Ref<const Tracked>& target, Channel channel);
    static void KillTagged(const Tracked* tag);
    void Kill() const;

    Tween Delay(float seconds) const;
    /// `Ease::OutQuad` unless set.
    Tween SetEase(Ease ease) const;
    /// Plays `count` times, each from the start, or there and back again for `Yoyo`, where each way counts.
    Tween Loop(int count = Endless) const;
    Tween Yoyo(int count = Endless) const;
    /// Keeps a move on whole units.
    Tween Snap() const;
    /// Marks it for `KillTagged`; it also ends when `tag` is destroyed.
    Tween Tag(const Tracked* tag) const;

    /// Callbacks are dropped when their `owner` is gone.
    Tween OnStart(const Tracked* owner, std::function<void()> callback) const;
    Tween OnUpdate(const Tracked* owner, std::function<void()> callback) const;
    Tween OnComplete(const Tracked* owner, std::function<void()> callback) const;

    bool IsPlaying() const;
    bool IsOver() override { return !IsPlaying(); }
    bool await_resume() const;

    struct State;

private:
    template <class Target, class Result, class Get, class Set>
    static Tween Animate(const Ref<Target>& target, Channel channel, Result to, float seconds, Get get, Set set);
    static Tween Start(const Tracked& target, Channel channel, float seconds);

    std::shared_ptr<State> state;
};

/// Advances all tweens, in the order in which they were made.
class Tweens
{
public:
    void RunFrame();
    void Clear() { playing.clear(); }

private:
    friend class Tween;
    std::vector<std::shared_ptr<Tween::State>> playing;
};
}
