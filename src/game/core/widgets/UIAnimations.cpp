/*
 * Plays small widget animations with tweens. In the UIAnimation classes, StartAnimation clears the
 * old tweens and calls Play, which builds new ones through Own; the tag set there is what lets a
 * restart or StopAnimation find them. RotatingV2UIAnimation tags its own tween, and
 * IconUp0Animation runs as a routine instead.
 */
#include "game/core/widgets/UIAnimations.hpp"

namespace Ferrowind
{
DODU_COMPONENT(FloatingYV2UIAnimation);
DODU_COMPONENT(PulseV2UIAnimation);
DODU_COMPONENT(MoveFadeV2UIAnimation);
DODU_COMPONENT(ScaleV2UIAnimation);
DODU_COMPONENT(RotatingV2UIAnimation);
DODU_COMPONENT(IconUp0Animation);

void UIAnimation::StartAnimation(float velocity, float delay)
{
    Tween::KillTagged(this);
    Play(velocity, delay);
}

void UIAnimation::StopAnimation()
{
    Tween::KillTagged(this);
    Rest();
}

// A tween made in Play without this tag would survive StopAnimation and go on moving the widget
// after Rest.
Tween UIAnimation::Own(const Tween& tween, float delay, Ease ease) const
{
    return tween.Tag(this).Delay(delay).SetEase(ease);
}

void FloatingYV2UIAnimation::Play(float velocity, float delay)
{
    // Rest runs as the tween starts, so that a restart bobs from yStart and not from wherever the
    // last run was cut off.
    Own(Tween::MoveY(GetWidget(), yEnd, velocity), delay).Yoyo().Snap().OnStart(this, [this] { Rest(); });
}

void PulseV2UIAnimation::Play(float velocity, float delay)
{
    Own(Tween::Scale(GetObject(), scaleEnd, velocity), delay).Yoyo().OnStart(this, [this] { Rest(); });
}

void MoveFadeV2UIAnimation::Play(float velocity, float delay)
{
    // The start state is set at once, outside the tweens, so the widget stays invisible during the
    // delay.
    GetWidget().SetAlpha(0);
    GetWidget().SetAnchoredPosition(positionStart);
    Own(Tween::Move(GetWidget(), poistionEnd, velocity), delay).Snap();
    Own(Tween::Fade(GetWidget(), 1, velocity), delay, Ease::OutQuad);
}

void MoveFadeV2UIAnimation::Rest()
{
    GetWidget().SetAlpha(1);
    GetWidget().SetAnchoredPosition(poistionEnd);
}

void ScaleV2UIAnimation::Play(float velocity, float delay)
{
    GetWidget().SetAlpha(0);
    GetWidget().SetLocalScale(scaleStart);
    Own(Tween::Scale(GetWidget(), scaleEnd, velocity), delay, Ease::OutSine);
    Own(Tween::Fade(GetWidget(), 1, velocity), delay, Ease::OutQuad);
}

void ScaleV2UIAnimation::Rest()
{
    GetWidget().SetAlpha(1);
    GetWidget().SetLocalScale(scaleEnd);
}

void RotatingV2UIAnimation::StartAnimation()
{
    StopAnimation();
    Tween::Rotate(GetObject(), endRotation, time).Tag(this).SetEase(Ease::Linear).Delay(delay).Loop(loop);
}

Routine IconUp0Animation::LoopCR()
{
    constexpr float riseSeconds = 0.5f;
    constexpr float fadeSeconds = 0.25f;
    constexpr float riseShare = 0.25f;
    // yStart is read once and restored each round, so the rises do not add up. A height of 80
    // gives a rise of 20.
    for (const float yStart = iconImage->Y(); iconImage;)
    {
        iconImage->SetAlpha(0);
        iconImage->SetY(yStart);
        Tween::MoveY(iconImage, yStart + riseShare * iconImage->Height(), riseSeconds).SetEase(Ease::OutSine);
        // A fade-in that yields false skips the fade-out and returns to the loop's check of
        // iconImage. A full round takes one second: 0.5 in, 0.25 waiting, 0.25 out.
        if (co_await Tween::Fade(iconImage, 1, riseSeconds).SetEase(Ease::OutSine))
            co_await Tween::Fade(iconImage, 0, fadeSeconds).Delay(fadeSeconds).SetEase(Ease::OutSine);
    }
}
}
