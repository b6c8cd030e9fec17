#pragma once

#include "engine/Api.hpp"
#include "game/core/Value.hpp"

namespace Ferrowind
{
/// A widget that is shown and hidden with an animation. Showing what is shown, or hiding what is hidden, does nothing
/// and calls nothing back.
class UIBase : public Component
{
public:
    virtual void Show(Action completeCallback = {});
    virtual void Hide(Action completeCallback = {});
    bool IsShowing() const { return showing; }

protected:
    void OnCreate() override { InitializeAnimation(); }

    /// Puts the widget into its hidden state.
    virtual void InitializeAnimation() {}
    virtual void ShowAnimation(Action /*completeCallback*/) {}
    virtual void HideAnimation(Action /*completeCallback*/) {}

    bool showing = false;
    Action showCompleteCallback;
    Action hideCompleteCallback;
};

/// A screen of the home scene: its header slides in from above, its footer from below, and its body fades in. It takes
/// touches only while fully shown, and destroys itself once hidden. Every part is optional.
class ProfileTemplate : public UIBase
{
public:
    static constexpr float TIME = 0.25f;

    /// The argument that it was opened with, given before it is shown.
    virtual void SetParameter(const Value& /*parameter*/) {}

    void Hide(Action completeCallback = {}) override;
    void Describe(Fields& fields) override;

protected:
    void OnCreate() override;
    void InitializeAnimation() override;
    void ShowAnimation(Action completeCallback) override;
    void HideAnimation(Action completeCallback) override;

    Ref<Widget> header;
    Ref<Widget> body;
    Ref<Widget> footer;
    Ref<Widget> skp;
    float distFooterToBottom = 0;

private:
    void MoveParts(bool shown);
    Routine CompleteCR(bool shown, Action completeCallback);

    RoutineHandle completion;
};

/// A panel that opens over a screen and is destroyed when closed.
class ScreenBase : public Component
{
public:
    virtual void CloseAction();
    void Describe(Fields& fields) override;

protected:
    void OnCreate() override { AwakeAction(); }
    virtual void AwakeAction() { interactiveGroup->SetInteractable(true); }
    virtual void DestroyAction() { DestroyObject(); }

    Ref<Widget> interactiveGroup;
    Ref<Widget> workContainer;
};

/// Such a panel that fades in while it rises from below the screen, and leaves the same way.
class ScreenFade1Animation : public ScreenBase
{
protected:
    void AwakeAction() override;
    void DestroyAction() override;
};
}
