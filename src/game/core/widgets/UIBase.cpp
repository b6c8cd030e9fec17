/*
 * Runs the opening and closing of screens and panels. UIBase keeps the showing flag and passes
 * only real changes on to the animation methods; ProfileTemplate answers these by moving its parts
 * and starting a timed routine that finishes the change. ScreenBase is separate: it opens on
 * creation and closes through CloseAction, with AwakeAction and DestroyAction as the steps that
 * ScreenFade1Animation wraps in tweens.
 */
#include "game/core/widgets/UIBase.hpp"

namespace Ferrowind
{
namespace
{
constexpr float panelSeconds = 0.25f;
}

void UIBase::Show(Action completeCallback)
{
    showCompleteCallback = completeCallback;
    // The flag flips when the animation begins, not when it ends, so a Hide during the opening
    // still takes effect.
    if (!std::exchange(showing, true))
        ShowAnimation(std::move(completeCallback));
}

void UIBase::Hide(Action completeCallback)
{
    hideCompleteCallback = completeCallback;
    if (std::exchange(showing, false))
        HideAnimation(std::move(completeCallback));
}

void ProfileTemplate::Describe(Fields& fields)
{
    DODU_BIND_OPTIONAL(fields, header, body, footer, skp);
    DODU_SETTINGS(fields, distFooterToBottom);
}

void ProfileTemplate::OnCreate()
{
    UIBase::OnCreate();
    GetWidget().SetInteractable(false);
}

void ProfileTemplate::InitializeAnimation()
{
    if (header)
        header->SetY(header->Height());
    if (footer)
        footer->SetY(-footer->Height());
    for (const Ref<Widget>& part : {body, skp})
        if (part)
            part->SetAlpha(0);
}

void ProfileTemplate::Hide(Action completeCallback)
{
    UIBase::Hide(std::move(completeCallback));
    // Touches stop at once, while CompleteCR turns them on only after the opening has finished.
    GetWidget().SetInteractable(false);
}

void ProfileTemplate::ShowAnimation(Action completeCallback)
{
    MoveParts(true);
    completion = StartTask(CompleteCR(true, std::move(completeCallback)));
}

void ProfileTemplate::HideAnimation(Action completeCallback)
{
    MoveParts(false);
    completion = StartTask(CompleteCR(false, std::move(completeCallback)));
}

void ProfileTemplate::MoveParts(bool shown)
{
    // The pending routine must go first. Otherwise a Hide soon after a Show would see touches
    // enabled again midway, and a Show soon after a Hide would end with the object destroyed. The
    // callback of the interrupted change is dropped with it.
    completion.Stop();
    for (const Ref<Widget>& part : {header, body, footer, skp})
        Tween::Kill(part);
    if (header)
        Tween::MoveY(header, shown ? 0 : header->Height(), TIME);
    if (footer)
        Tween::MoveY(footer, shown ? distFooterToBottom : -footer->Height(), TIME);
    for (const Ref<Widget>& part : {body, skp})
        if (part)
            Tween::Fade(part, shown ? 1 : 0, TIME);
}

Routine ProfileTemplate::CompleteCR(bool shown, Action completeCallback)
{
    // Waits on the clock and not on the tweens, so it works with any set of parts, even none; TIME
    // must therefore match their length.
    co_await Seconds(TIME);
    if (shown)
        GetWidget().SetInteractable(true);
    else
        DestroyObject();
    Invoke(std::move(completeCallback));
}

void ScreenBase::Describe(Fields& fields)
{
    DODU_BIND(fields, interactiveGroup, workContainer);
    DODU_HANDLERS(fields, CloseAction);
}

void ScreenBase::CloseAction()
{
    interactiveGroup->SetInteractable(false);
    DestroyAction();
}

void ScreenFade1Animation::AwakeAction()
{
    interactiveGroup->SetInteractable(false);
    interactiveGroup->SetAlpha(0);
    workContainer->SetY(-Display::Size().y);
    Tween::MoveY(workContainer, 0, panelSeconds);
    // The base step, which enables touches, waits for the end of the fade.
    Tween::Fade(interactiveGroup, 1, panelSeconds).OnComplete(this, [this] { ScreenBase::AwakeAction(); });
}

void ScreenFade1Animation::DestroyAction()
{
    // Ends an unfinished opening fade, whose completion would make the closing panel interactive
    // again.
    Tween::Kill(interactiveGroup);
    Tween::Fade(interactiveGroup, 0, panelSeconds);
    Tween::MoveY(workContainer, -Display::Size().y, panelSeconds).OnComplete(this, [this] {
        ScreenBase::DestroyAction();
    });
}
}
