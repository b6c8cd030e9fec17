#pragma once

#include "game/popups/PopupBaseModal.hpp"

namespace Ferrowind
{
/// Signs in with an e-mail address or an outside identity, on three pages: the choice, the form and the password reset.
class PopupSignIn1Modal : public PopupBaseAlphaModal
{
public:
    /// `complete` runs whenever the dialog closes, `success` after a sign-in has restarted the start-up chain.
    void Setup(Action complete, Action success = {});

    void Describe(Fields& fields) override;

private:
    void EmailAction();
    void BackAction();
    void ResetAction();
    void CloseAction() { CloseWith(completeCallback); }
    void SignSocialNetAction();
    void SignGoogleAction();
    void SignEmailAction();
    void SignResetAction();

    void ShowPage(const Ref<Widget>& coming);
    void CloseAndSignIn(Task<bool> signIn);
    Routine SendResetCR();

    Ref<Widget> menuGroup;
    Ref<Widget> emailGroup;
    Ref<Widget> resetGroup;
    Ref<InputField> emailField;
    Ref<InputField> passField;
    Ref<InputField> resetField;
    Action completeCallback;
    Action successCalback;
};
}
