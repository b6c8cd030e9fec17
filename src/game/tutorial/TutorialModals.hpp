#pragma once

#include "engine/Api.hpp"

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
    /// Keeps light 0 or 1 on a widget, for as long as that exists.
    void Follow(int index, Ref<Widget> target);

private:
    void OnLateUpdate() override;

    std::array<Ref<Widget>, 2> targets;
};
}
