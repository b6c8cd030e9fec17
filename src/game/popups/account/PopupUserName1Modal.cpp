/*
 * Asks for the first display name and sends it to the server. Success closes the dialog and runs
 * the callback, while a refusal shows an error and leaves the dialog open for another try.
 */
#include "game/popups/account/PopupUserName1Modal.hpp"

#include "game/backend/auth/AuthManager.hpp"
#include "game/core/util/CommonUtil.hpp"
#include "game/popups/Popups.hpp"
#include "texts/common.hpp"
#include "texts/player.hpp"
#include "texts/profile.hpp"

namespace Ferrowind
{
DODU_COMPONENT(PopupUserName1Modal);

void PopupUserName1Modal::Describe(Fields& fields)
{
    DODU_BIND(fields, nameInput, okButton);
    DODU_HANDLERS(fields, OkAction);
}

Ref<PopupUserName1Modal> PopupUserName1Modal::Setup(Action complete)
{
    completeCallback = std::move(complete);
    return this;
}

void PopupUserName1Modal::OnUpdate()
{
    // The button follows the text by being set again at each update; the handler still checks the
    // text for itself.
    okButton->SetInteractable(CommonUtil::IsNotEmpty(nameInput->GetText()));
}

void PopupUserName1Modal::OkAction()
{
    if (CommonUtil::IsNotEmpty(nameInput->GetText()))
        StartTask(ChooseNameCR());
    else
        Popups::ShowError(Texts::profile::invalid_name_token());
}

Routine PopupUserName1Modal::ChooseNameCR()
{
    // Lies over this dialog until the reply has been dealt with, so the button cannot send a
    // second request meanwhile.
    const BusyDialog busy;
    const BackendReply reply = co_await AuthManager::Instance()->FirstChangeDisplayName(nameInput->GetText());
    if (reply)
        CloseWith(completeCallback);
    else if (reply.RefusedFor("NameNotAvailable"))
        Popups::ShowError(Texts::common::player_name_already_in_use_token());
    else
        Popups::ShowError(Texts::player::change_name_fail_token());
}
}
