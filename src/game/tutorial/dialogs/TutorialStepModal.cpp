/*
 * Shows one thing the coach says: it picks a template, dims the scene, and on each late update
 * moves the spotlight and the box to the joint bounds of the targets until these are cleared. A
 * caller awaits a press or the button and then Close. An object laid in the scene ties the dialog
 * to it: once that is null, the dialog hides itself.
 */
#include "game/tutorial/dialogs/TutorialStepModal.hpp"

#include "game/core/EventUtil.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/popups/PopupManager.hpp"
#include "game/tutorial/TutorialManager.hpp"

namespace Ferrowind
{
namespace
{
std::string AddressOf(const std::string& name)
{
    return "Manager/Tutorial/Modal/" + name + ".xml";
}

// Joins the rectangles of the widgets that still exist, gaps included: 0 to 2 and 5 to 6 across
// give 0 to 6. With none left it yields nothing, and FollowTargets then moves nothing.
std::optional<Rect> Bounds(const std::vector<Ref<Widget>>& widgets)
{
    std::optional<Rect> bounds;
    for (const Ref<Widget>& widget : widgets)
    {
        if (!widget)
            continue;
        const Rect rect = widget->WorldRect();
        bounds = bounds ? Rect{glm::min(bounds->min, rect.min), glm::max(bounds->max, rect.max)} : rect;
    }
    return bounds;
}
}

DODU_COMPONENT(TutorialStepModal);

void TutorialStepModal::Describe(Fields& fields)
{
    DODU_BIND(fields, box, overlay, subject, actions);
    DODU_HANDLERS(fields, CloseAction);
}

Ref<TutorialStepModal> TutorialStepModal::Open(const std::string& name, Dimming dimming)
{
    const bool hasOwn = ContentUtil::CheckRemoteContentExist(AddressOf(name));
    const Template source = Content::Current().LoadTemplate(AddressOf(hasOwn ? name : "TutorialStepModal"));
    const auto dialog =
        TutorialManager::Instance()->ShowModal<TutorialStepModal>(dimming == Dimming::Whole, source, name);
    // One dimming is asked for at a time: ShowModal gets true for Whole, the overlay is active for
    // Spotlight.
    dialog->overlay->SetActive(dimming == Dimming::Spotlight);
    return dialog;
}

void TutorialStepModal::OnCreate()
{
    sceneMark = Object::Create("TutorialStep");
    EventUtil::Tutorial::OnStartTutorial.Raise();
}

void TutorialStepModal::OnDestroy()
{
    // Null if the scene went first; otherwise the mark would outlive the dialog.
    if (sceneMark)
        sceneMark->Destroy();
    EventUtil::Tutorial::OnStopTutorial.Raise();
}

void TutorialStepModal::PointAt(std::vector<Ref<Widget>> widgets, TutorialBox::Side preferred)
{
    targets = std::move(widgets);
    side = preferred;
}

void TutorialStepModal::OnLateUpdate()
{
    if (!sceneMark)
        Hide();
    FollowTargets();
}

void TutorialStepModal::HoldStill()
{
    // Once more before clearing, so that the box stops at where the targets are now.
    FollowTargets();
    targets.clear();
}

void TutorialStepModal::FollowTargets()
{
    if (const std::optional<Rect> bounds = Bounds(targets))
    {
        subject->SetSize(bounds->Size());
        subject->SetCanvasPosition(bounds->Centre());
        // Index 0 belongs to the targets; Light uses 1.
        overlay->Follow(0, subject);
        box->PlaceBeside(*bounds, side);
    }
}

Routine TutorialStepModal::AwaitPress()
{
    box->ShowTapHint(true);
    co_await Until([] { return Input::IsDown() && PopupManager::Instance()->GetOpenModal().empty(); });
    box->ShowTapHint(false);
}

Routine TutorialStepModal::AwaitButton()
{
    actions->SetActive(true);
    co_await buttonTapped;
}

Routine TutorialStepModal::Close()
{
    Hide();
    // Whoever awaits a routine goes on when its object is destroyed.
    co_await Until([] { return false; });
}
}
