/*
 * Two consent dialogs whose accept and refuse buttons close them through the base and run the
 * stored callback, while the link buttons open a web page and leave the dialog up. The second one
 * also keeps a tick and hands its state to the accept callback.
 */
#include "game/popups/account/ConsentModals.hpp"

#include "texts/profile.hpp"

namespace Ferrowind
{
DODU_COMPONENT(PopupService1Modal);
DODU_COMPONENT(PopupService2Modal);

void PopupService1Modal::Describe(Fields& fields)
{
    DODU_HANDLERS(fields, TermsAction, AcceptAction, RefuseAction);
}

Ref<PopupService1Modal> PopupService1Modal::Setup(Action accept, Action refuse)
{
    acceptCallback = std::move(accept);
    refuseCallback = std::move(refuse);
    return this;
}

void PopupService1Modal::TermsAction()
{
    Application::OpenUrl(Texts::profile::terms_of_use_url());
}

void PopupService2Modal::Describe(Fields& fields)
{
    DODU_BIND(fields, consentOn);
    DODU_HANDLERS(fields, PolicyAction, ConsentAction, AcceptAction, RefuseAction);
}

Ref<PopupService2Modal> PopupService2Modal::Setup(std::function<void(bool)> accept, Action refuse)
{
    acceptCallback = std::move(accept);
    refuseCallback = std::move(refuse);
    return this;
}

void PopupService2Modal::PolicyAction()
{
    Application::OpenUrl(Texts::profile::privacy_policy_url());
}

void PopupService2Modal::ConsentAction()
{
    consent = !consent;
    consentOn->SetActive(consent);
}

void PopupService2Modal::AcceptAction()
{
    // The flag is read at the moment of acceptance, so a tick set and taken back again reports
    // false.
    CloseWith([this] { Invoke(acceptCallback, consent); });
}
}
