#pragma once

#include "engine/Api.hpp"
#include "game/core/Value.hpp"

namespace Ferrowind
{
/// A text that a dialog may go without; its line is then hidden.
using OptionalText = std::optional<std::string>;

/// Base of all dialogs: it grows from nothing, shrinks away, and is then destroyed. Open one with `ShowModal`.
class PopupBaseModal : public Component
{
public:
    void Show();
    /// Does nothing when it is closing already.
    void Hide();
    bool IsShowing() const { return showing; }

    Event<Ref<PopupBaseModal>> popupBaseModalShow;
    /// Raised when the dialog starts to close: from then on it takes no touch.
    Event<Ref<PopupBaseModal>> popupBaseModalClosing;
    /// Raised when the hide animation has ended.
    Event<Ref<PopupBaseModal>> popupBaseModalHide;

    void Describe(Fields& fields) override { DODU_HANDLERS(fields, Hide); }

protected:
    static constexpr float animationSeconds = 0.25f;

    virtual void ShowAction();
    virtual void HideAction();
    void FinishHiding();

    /// What a button does: closes the dialog and runs the callback, but only the first time.
    void CloseWith(const Action& callback);

    /// Writes a line, or hides `holder` (else the label itself) when there is no text.
    static void ShowLine(const Ref<Text>& label, const OptionalText& text, const Ref<Object>& holder = nullptr);

private:
    bool showing = false;
};

/// A dialog that fades instead.
class PopupBaseAlphaModal : public PopupBaseModal
{
protected:
    void ShowAction() override;
    void HideAction() override;
};
}
