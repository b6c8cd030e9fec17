#pragma once

#include "game/tutorial/TutorialModals.hpp"
#include "game/tutorial/dialogs/TutorialBox.hpp"

namespace Ferrowind
{
/// One thing that the coach says. The fight's timers pause for as long as it is up, and it leaves with its scene.
///
///     const auto dialog = TutorialStepModal::Open("TutorialLearnFirst3Modal", Dimming::Spotlight);
///     dialog->Box().Say({}, text);
///     dialog->PointAt({clock});
///     co_await dialog->AwaitPress();
///     co_await dialog->Close();
class TutorialStepModal : public TutorialBaseModal
{
public:
    /// Whether the whole scene is dimmed, or all but what the dialog points at.
    enum class Dimming
    {
        Whole,
        Spotlight
    };

    /// Uses the template of that name if there is one, and else the plain box.
    static Ref<TutorialStepModal> Open(const std::string& name, Dimming dimming = Dimming::Whole);

    TutorialBox& Box() const { return *box; }

    /// Keeps the box beside these widgets, and the spotlight on them, while any of them exists.
    void PointAt(std::vector<Ref<Widget>> widgets, TutorialBox::Side preferred = TutorialBox::Side::Above);
    /// Keeps the spotlight on a widget, and leaves the box alone.
    void Light(Ref<Widget> widget) { overlay->Follow(1, std::move(widget)); }
    /// Leaves the box where it is, for a subject that is about to move.
    void HoldStill();

    /// Ends when the finger is down anywhere, though not while a popup lies over the dialog.
    Routine AwaitPress();
    /// Shows the dialog's button, and ends when that is tapped.
    Routine AwaitButton();

    /// Ends when the dialog is gone.
    Routine Close();

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    void OnDestroy() override;
    void FollowTargets();
    void CloseAction() { buttonTapped.Resolve(); }

    Ref<TutorialBox> box;
    Ref<TutorialOverlay> overlay;
    Ref<Widget> subject; ///< Covers what is pointed at.
    Ref<Widget> actions;

    std::vector<Ref<Widget>> targets;
    TutorialBox::Side side = TutorialBox::Side::Above;
    Ref<Object> sceneMark; ///< Lies in the scene, so that it is null once that has gone.
    Future<> buttonTapped;
};
}
