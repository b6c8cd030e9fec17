#pragma once

#include "game/popups/PopupBaseModal.hpp"

// What a player agrees to at the first start.

namespace Ferrowind
{
/// The terms of use.
class PopupService1Modal : public PopupBaseModal
{
public:
    Ref<PopupService1Modal> Setup(Action accept, Action refuse);
    void Describe(Fields& fields) override;

private:
    void TermsAction();
    void AcceptAction() { CloseWith(acceptCallback); }
    void RefuseAction() { CloseWith(refuseCallback); }

    Action acceptCallback;
    Action refuseCallback;
};

/// The privacy policy, with the tick for personalised advertisements.
class PopupService2Modal : public PopupBaseModal
{
public:
    /// `accept` is told whether the tick was set.
    Ref<PopupService2Modal> Setup(std::function<void(bool)> accept, Action refuse);
    void Describe(Fields& fields) override;

private:
    void PolicyAction();
    void ConsentAction();
    void AcceptAction();
    void RefuseAction() { CloseWith(refuseCallback); }

    Ref<Widget> consentOn;
    std::function<void(bool)> acceptCallback;
    Action refuseCallback;
    /// Optional, so it stays off until the player ticks it.
    bool consent = false;
};
}
