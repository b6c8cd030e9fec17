/*
 * Drives a dialog's life with one flag and three events: showing it raises the first and starts
 * the opening animation, hiding it raises the second and starts the closing one, and the third
 * comes just before the object is destroyed. A subclass may replace both animations, but its
 * closing one must end in FinishHiding, or the dialog is never destroyed.
 */
#include "game/popups/PopupBaseModal.hpp"

namespace Ferrowind
{
void PopupBaseModal::Show()
{
    if (std::exchange(showing, true))
        return;
    popupBaseModalShow.Raise(this);
    ShowAction();
}

void PopupBaseModal::Hide()
{
    if (!std::exchange(showing, false))
        return;
    // What is on its way out lets the touch through to what is drawn under it.
    GetWidget().SetInteractable(false);
    GetWidget().SetTouchable(false);
    popupBaseModalClosing.Raise(this);
    HideAction();
}

void PopupBaseModal::CloseWith(const Action& callback)
{
    if (!showing)
        return;
    Hide();
    Invoke(callback);
}

void PopupBaseModal::ShowAction()
{
    GetObject().SetLocalScale(0);
    Tween::Scale(GetObject(), 1, animationSeconds).Delay(animationSeconds);
}

void PopupBaseModal::HideAction()
{
    // An opening tween that is still waiting or running would grow the dialog again while it
    // shrinks.
    Tween::Kill(GetObject(), Tween::Channel::Transform);
    Tween::Scale(GetObject(), 0, animationSeconds).OnComplete(this, [this] { FinishHiding(); });
}

void PopupBaseModal::FinishHiding()
{
    popupBaseModalHide.Raise(this);
    DestroyObject();
}

void PopupBaseModal::ShowLine(const Ref<Text>& label, const OptionalText& text, const Ref<Object>& holder)
{
    label->SetText(text.value_or(""));
    (holder ? holder : Ref<Object>(label))->SetActive(text.has_value());
}

void PopupBaseAlphaModal::ShowAction()
{
    GetWidget().SetAlpha(0);
    Tween::Fade(GetWidget(), 1, animationSeconds).Delay(animationSeconds);
}

void PopupBaseAlphaModal::HideAction()
{
    Tween::Kill(GetObject(), Tween::Channel::Opacity);
    // The time follows the alpha that is left: closed at alpha 0.4, the fade takes 0.25 * 0.4 =
    // 0.1 seconds.
    Tween::Fade(GetWidget(), 0, animationSeconds * GetWidget().Alpha()).OnComplete(this, [this] { FinishHiding(); });
}
}
