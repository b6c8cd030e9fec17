#pragma once

#include "engine/Api.hpp"
#include "game/core/Value.hpp"

namespace Ferrowind
{
/// Base of the step dialogs: it fades in after a moment, fades out, and is then destroyed.
class TutorialBaseModal : public Component
{
public:
    void Show();
    void Hide();
    bool IsShowing() const { return showing; }

    /// Raised when it has faded out.
    Event<Ref<TutorialBaseModal>> tutorialBaseModalHide;

private:
    bool showing = false;
};

/// Dims the screen but for two spotlights, which can follow widgets. A light that is not placed cuts no hole.
class TutorialOverlay : public Component
{
public:
    /// The centres, on the canvas.
    void SetPosition1(Vec2 centre) { Place(0, centre); }
    void SetPosition2(Vec2 centre) { Place(1, centre); }

    /// Keeps light 0 or 1 on the middle of a widget, large enough for it, for as long as that exists.
    void Follow(int index, Ref<Widget> target);

    void Describe(Fields& fields) override;

    float size1 = 512;
    float size2 = 512;

private:
    void OnLateUpdate() override;
    void Place(int index, Vec2 centre, float leastSize = 0);

    std::array<Ref<Widget>, 2> targets;
};

/// A step that any press closes. The fight's timers pause from `Setup` until it is gone, and then it calls back.
class TutorialTapModal : public TutorialBaseModal
{
public:
    Ref<TutorialTapModal> Setup(Action complete);
    void Describe(Fields& fields) override { DODU_HANDLERS(fields, CloseAction); }

protected:
    void CloseAction();
    void OnUpdate() override;
    void OnDestroy() override;

    Action completeCallback;
    bool active = false; ///< Armed: the next press closes it.
};

/// Such a step that brings its own dimming, with a spotlight on a widget of the scene.
class TutorialSpotlightModal : public TutorialTapModal
{
public:
    Ref<TutorialSpotlightModal> Setup(Ref<Widget> contentHolder, Action complete);
    void Describe(Fields& fields) override;

protected:
    Ref<TutorialOverlay> overlay;
};
}
