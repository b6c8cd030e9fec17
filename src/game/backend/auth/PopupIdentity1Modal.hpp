#pragma once

#include "game/popups/PopupBaseModal.hpp"

namespace Ferrowind
{
/// Stands in for an outside provider's account chooser.
class PopupIdentity1Modal : public PopupBaseModal
{
public:
    /// The callback gets the identity, or an empty text when the player closed the dialog.
    void Setup(std::function<void(std::string)> callback) { chosen = std::move(callback); }

    void Describe(Fields& fields) override;

private:
    void ChooseAction(const std::string& identity);
    void CloseAction() { ChooseAction({}); }

    std::function<void(std::string)> chosen;
};
}
