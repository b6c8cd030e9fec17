/*
 * Wraps the common dialogs in single calls. The awaitable ones share a pattern: a future is made,
 * its resolvers go to the dialog as button callbacks, and the routine sleeps until a press
 * resolves it, the bound value telling which button it was. The class at the end ties the busy
 * dialog to a scope.
 */
#include "game/popups/Popups.hpp"

#include "game/core/util/SystemUtil.hpp"
#include "texts/common.hpp"

namespace Ferrowind
{
void Popups::ShowError(const std::string& message, Action closeCallback)
{
    ShowModal<PopupMessage1Modal>()->Setup(Texts::common::error_token(), message, std::move(closeCallback));
}

void Popups::ShowNews(const OptionalText& title, const std::string& message, Action closeCallback)
{
    ShowModal<PopupMessage2Modal>()->Setup(title, message, std::move(closeCallback));
}

void Popups::ShowNotice(const std::string& message)
{
    const Ref<PopupMessage2Modal> dialog = ShowModal<PopupMessage2Modal>();
    dialog->Setup(std::nullopt, message);
    dialog->MarkAsNotice();
}

Routine Popups::Error(std::string message)
{
    Future<> closed;
    ShowError(message, closed.Resolver());
    co_await closed;
}

Task<bool> Popups::Ask(OptionalText title, std::string message, std::string acceptText, std::string refuseText)
{
    Future<bool> answer;
    ShowModal<PopupAccept1Modal>()->Setup(title, message, acceptText, refuseText, answer.Resolver(true),
                                          answer.Resolver(false));
    co_return co_await answer;
}

Task<bool> Popups::AskBeforeDeleting(OptionalText title, std::string message, std::string acceptText,
                                     std::string refuseText)
{
    Future<bool> answer;
    const Ref<PopupAccept1Modal> dialog = ShowModal<PopupAccept1Modal>()->Setup(
        title, message, acceptText, refuseText, answer.Resolver(true), answer.Resolver(false));
    dialog->MarkDestructive();
    co_return co_await answer;
}

Task<std::string> Popups::AskName(PopupSetName1Modal::Request request)
{
    Future<std::string> name;
    // Callbacks set by the caller are overwritten, since both ways out of the dialog must resolve
    // this future or the wait would not end.
    request.okCallback = name.Resolver();
    request.cancelCallback = name.Resolver("");
    ShowModal<PopupSetName1Modal>()->Setup(std::move(request));
    co_return co_await name;
}

Task<bool> Popups::Retry(std::string message)
{
    Future<bool> answer;
    ShowModal<PopupRetry1Modal>()->Setup(Texts::common::error_token(), message, answer.Resolver(true),
                                         answer.Resolver(false));
    co_return co_await answer;
}

Routine Popups::RetryOrQuit(std::string message)
{
    Future<> retry;
    // Only the retry button resolves the future. The other one quits, so the caller is not resumed
    // by it.
    ShowModal<PopupRetry1Modal>()->Setup(Texts::common::error_token(), message, retry.Resolver(),
                                         SystemUtil::QuitApplication);
    co_await retry;
}

Routine Popups::Quit()
{
    SystemUtil::QuitApplication();
    // Nobody holds a resolver for this temporary future, so the wait cannot end and the caller
    // stays suspended while the application shuts down.
    co_await Future<>();
}

Routine Popups::Fatal(std::string title, std::string message)
{
    Future<> closed;
    ShowModal<PopupMessage1Modal>()->Setup(title, message, closed.Resolver());
    co_await closed;
    co_await Quit();
}

void BusyDialog::Hide() const
{
    // The destructor comes here again after an early close. By then the dialog may be gone, or
    // still be shrinking, in which case the base ignores the second call.
    if (modal)
        modal->Hide();
}
}
