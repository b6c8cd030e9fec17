/*
 * Hands the entered text to the accept callback and closes, or shows an error over the open dialog
 * when the field is empty.
 */
#include "game/popups/account/PopupAddFriend1Modal.hpp"

#include "game/core/util/CommonUtil.hpp"
#include "game/popups/Popups.hpp"
#include "texts/profile.hpp"

namespace Ferrowind
{
DODU_COMPONENT(PopupAddFriend1Modal);

void PopupAddFriend1Modal::Describe(Fields& fields)
{
    DODU_BIND(fields, idInput, okButton);
    DODU_HANDLERS(fields, OkAction, CancelAction);
}

Ref<PopupAddFriend1Modal> PopupAddFriend1Modal::Setup(int maxChars, std::function<void(std::string)> accept,
                                                      Action cancel, const OptionalText& ok)
{
    idInput->SetCharacterLimit(maxChars);
    okCallback = std::move(accept);
    cancelCallback = std::move(cancel);
    if (ok)
        okButton->Label()->SetText(*ok);
    return this;
}

void PopupAddFriend1Modal::OkAction()
{
    // The field is read only after Hide has begun. That works because the object lives on until
    // the closing animation ends.
    if (CommonUtil::IsNotEmpty(idInput->GetText()))
        CloseWith([this] { Invoke(okCallback, idInput->GetText()); });
    else
        Popups::ShowError(Texts::profile::invalid_name_token());
}
}
