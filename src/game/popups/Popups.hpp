#pragma once

#include "game/popups/CommonModals.hpp"

namespace Ferrowind
{
/// The common uses of the common dialogs, a line each.
namespace Popups
{
void ShowError(const std::string& message, Action closeCallback = {});
void ShowNews(const OptionalText& title, const std::string& message, Action closeCallback = {});
/// The news dialog for what stands in the way of a wish, without the look of success.
void ShowNotice(const std::string& message);

/// The same as `ShowError`, ending when the player has closed it.
Routine Error(std::string message);

/// Whether the player accepted. An empty button text keeps the usual one.
Task<bool> Ask(OptionalText title, std::string message, std::string acceptText = {}, std::string refuseText = {});
/// The same, for a question whose yes cannot be taken back, which the dialog shows in red.
Task<bool> AskBeforeDeleting(OptionalText title, std::string message, std::string acceptText = {},
                             std::string refuseText = {});

/// The name that the player entered; empty when they cancelled. The request's callbacks are not used.
Task<std::string> AskName(PopupSetName1Modal::Request request);

/// Whether the player wants to try again.
Task<bool> Retry(std::string message);

/// Ends when the player wants to try again; otherwise the game quits.
Routine RetryOrQuit(std::string message);

/// Quits the game. It never ends, so that nothing after it runs.
Routine Quit();

/// A message whose closing does that.
Routine Fatal(std::string title, std::string message);
}

/// Shows the busy dialog for as long as it lives, so that it closes however a routine ends.
class BusyDialog
{
public:
    BusyDialog() : modal(ShowModal<PopupLoad1Modal>()) {}
    ~BusyDialog() { Hide(); }
    BusyDialog(const BusyDialog&) = delete;
    BusyDialog& operator=(const BusyDialog&) = delete;

    /// Closes it early.
    void Hide() const;

private:
    Ref<PopupLoad1Modal> modal;
};
}
