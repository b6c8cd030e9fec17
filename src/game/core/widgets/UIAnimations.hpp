#pragma once

#include "engine/Api.hpp"

namespace Ferrowind
{
/// A small animation of its own widget. Starting it again restarts it, and stopping it leaves the widget at rest.
class UIAnimation : public Component
{
public:
    /// `velocity` is the seconds that one movement takes.
    void StartAnimation(float velocity, float delay = 0);
    void StopAnimation();

protected:
    virtual void Play(float velocity, float delay) = 0;
    virtual void Rest() = 0;

    /// Ties a tween to this animation.
    Tween Own(const Tween& tween, float delay, Ease ease = Ease::InOutSine) const;
};

/// Bobs between two heights without end.
class FloatingYV2UIAnimation : public UIAnimation
{
public:
    void Describe(Fields& fields) override { DODU_SETTINGS(fields, yStart, yEnd); }

private:
    void Play(float velocity, float delay) override;
    void Rest() override { GetWidget().SetY(yStart); }

    float yStart = 0;
    float yEnd = 0;
};

/// Swells between two scales without end.
class PulseV2UIAnimation : public UIAnimation
{
public:
    void Describe(Fields& fields) override { DODU_SETTINGS(fields, scaleStart, scaleEnd); }

private:
    void Play(float velocity, float delay) override;
    void Rest() override { GetObject().SetLocalScale(scaleStart); }

    float scaleStart = 1;
    float scaleEnd = 1;
};

/// Fades in while it moves, once.
class MoveFadeV2UIAnimation : public UIAnimation
{
public:
    void Describe(Fields& fields) override { DODU_SETTINGS(fields, positionStart, poistionEnd); }

private:
    void Play(float velocity, float delay) override;
    void Rest() override;

    Vec2 positionStart{0};
    Vec2 poistionEnd{0};
};

/// Fades in while it grows, once.
class ScaleV2UIAnimation : public UIAnimation
{
public:
    void Describe(Fields& fields) override { DODU_SETTINGS(fields, scaleStart, scaleEnd); }

private:
    void Play(float velocity, float delay) override;
    void Rest() override;

    float scaleStart = 1;
    float scaleEnd = 1;
};

/// Turns evenly, from its creation on.
class RotatingV2UIAnimation : public Component
{
public:
    void StartAnimation();
    void StopAnimation() { Tween::KillTagged(this); }
    void Describe(Fields& fields) override { DODU_SETTINGS(fields, endRotation, time, loop, delay); }

private:
    void OnCreate() override { StartAnimation(); }

    Vec3 endRotation{0, 0, 360};
    float time = 6;
    int loop = Tween::Endless;
    float delay = 0;
};

/// Lets an icon rise and fade, over and over.
class IconUp0Animation : public Component
{
public:
    void Describe(Fields& fields) override { DODU_BIND(fields, iconImage); }

private:
    void OnCreate() override { StartTask(LoopCR()); }
    Routine LoopCR();

    Ref<Widget> iconImage;
};
}
