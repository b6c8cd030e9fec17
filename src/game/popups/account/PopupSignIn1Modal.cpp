/*
 * Signs the player in through three pages that fade into each other. The e-mail form is checked
 * first, and a complaint leaves the dialog open. After that the dialog closes, and a separate
 * routine waits for the sign-in behind the busy dialog and shows what came of it. The password
 * reset differs: it runs as a task of the dialog, which stays open meanwhile.
 */
#include "game/popups/account/PopupSignIn1Modal.hpp"

#include "game/backend/auth/AuthManager.hpp"
#include "game/core/startup/InitializerManager.hpp"
#include "game/popups/Popups.hpp"
#include "records/AccountRules.hpp"
#include "texts/auth.hpp"
#include "texts/signin.hpp"

namespace Ferrowind
{
namespace
{
/// Goes on after the dialog is gone.
Routine SignInCR(Task<bool> signIn, Action success)
{
    const BusyDialog busy;
    if (co_await signIn)
    {
        InitializerManager::Instance()->Reinitialize(false);
        Invoke(success);
    }
    else if (AuthManager::Instance()->LastRefusal() == ErrorCode::EmailNotConfirmed)
    {
        Popups::ShowNews(Texts::signin::confirm_title_token(), Texts::signin::confirm_send_token());
    }
    else
    {
        Popups::ShowError(Texts::auth::signin_fail_token());
    }
}

// Returns the verdict so that checks can be joined with &&: the first to fail shows its complaint
// and the later ones do not run, so a press brings up one error at most.
bool Passes(bool valid, TextToken complaint)
{
    if (!valid)
        Popups::ShowError(complaint());
    return valid;
}

bool HoldsEmail(const InputField& field)
{
    return Passes(AccountRules::IsValidEmail(field.GetText()), Texts::signin::invalid_email_token);
}
}

DODU_COMPONENT(PopupSignIn1Modal);

void PopupSignIn1Modal::Describe(Fields& fields)
{
    DODU_BIND(fields, menuGroup, emailGroup, resetGroup, emailField, passField, resetField);
    DODU_HANDLERS(fields, EmailAction, BackAction, ResetAction, CloseAction, SignSocialNetAction, SignGoogleAction,
                  SignEmailAction, SignResetAction);
}

void PopupSignIn1Modal::Setup(Action complete, Action success)
{
    completeCallback = std::move(complete);
    successCalback = std::move(success);
}

void PopupSignIn1Modal::EmailAction()
{
    emailField->SetText("");
    passField->SetText("");
    ShowPage(emailGroup);
}

void PopupSignIn1Modal::BackAction()
{
    ShowPage(menuGroup);
}

void PopupSignIn1Modal::ResetAction()
{
    resetField->SetText("");
    ShowPage(resetGroup);
}

void PopupSignIn1Modal::ShowPage(const Ref<Widget>& coming)
{
    // The coming page must be active for its fade to be seen; the others are switched off only
    // when theirs has ended.
    coming->SetActive(true);
    for (const Ref<Widget>& page : {menuGroup, emailGroup, resetGroup})
    {
        const bool shown = page == coming;
        // The coming page is locked as well, so that no button on it works before it has fully
        // appeared.
        page->SetInteractable(false);
        // A fade left over from an earlier change would end with its own captured `shown` and
        // could switch off the page that is now coming.
        Tween::Kill(page);
        Tween::Fade(page, shown ? 1 : 0, animationSeconds).OnComplete(this, [page, shown] {
            page->SetActive(shown);
            page->SetInteractable(shown);
        });
    }
}

void PopupSignIn1Modal::SignSocialNetAction()
{
    CloseAndSignIn(AuthManager::Instance()->SignInSocialNet());
}

void PopupSignIn1Modal::SignGoogleAction()
{
    CloseAndSignIn(AuthManager::Instance()->SignInGoogle());
}

void PopupSignIn1Modal::SignEmailAction()
{
    const std::string password = passField->GetText();
    if (HoldsEmail(*emailField) && Passes(AccountRules::IsPasswordValid(password), Texts::signin::invalid_pass_token))
        CloseAndSignIn(AuthManager::Instance()->SignInEmail(emailField->GetText(), password));
}

void PopupSignIn1Modal::CloseAndSignIn(Task<bool> signIn)
{
    // A second press while the dialog fades away must not spawn a second routine.
    if (!IsShowing())
        return;
    CloseAction();
    // The routine has to outlast this dialog, which is destroyed when its fade ends, so it is
    // given its own copy of the callback.
    Spawn(SignInCR(std::move(signIn), successCalback));
}

void PopupSignIn1Modal::SignResetAction()
{
    if (HoldsEmail(*resetField))
        StartTask(SendResetCR());
}

Routine PopupSignIn1Modal::SendResetCR()
{
    const BusyDialog busy;
    const BackendReply reply = co_await AuthManager::Instance()->ResetPassword(resetField->GetText());
    if (reply)
    {
        // Leads back to the sign-in form with both fields emptied, and the news then opens over
        // it.
        EmailAction();
        Popups::ShowNews(Texts::signin::reset_title_token(), Texts::signin::reset_send_token());
    }
    else
    {
        const bool unknown = reply.Is(ErrorCode::AccountNotFound);
        Popups::ShowError(unknown ? Texts::signin::account_not_found_token() : Texts::signin::reset_token());
    }
}
}
