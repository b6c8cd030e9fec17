/*
 * Declares a dialog with one input field and two buttons, each with its own callback.
 */
#pragma once

#include "game/popups/PopupBaseModal.hpp"

namespace Ferrowind
{
/// Asks for the id of a player to befriend.
class PopupAddFriend1Modal : public PopupBaseModal
{
public:
    // `ok` replaces the text of the accept button; when left out, the template's own text stays.
    Ref<PopupAddFriend1Modal> Setup(int maxChars, std::function<void(std::string)> accept, Action cancel = {},
                                    const OptionalText& ok = {});
    void Describe(Fields& fields) override;

private:
    void OkAction();
    void CancelAction() { CloseWith(cancelCallback); }

    Ref<InputField> idInput;
    Ref<Button> okButton;
    std::function<void(std::string)> okCallback;
    Action cancelCallback;
};
}
