/*
 * Asks the server at start-up which version it requires and whether it is down, and stops the game
 * on a bad answer. The version check comes first, so an outdated game never gets to the second
 * question. Both calls use `OrQuit`, so the code after them always has a successful reply.
 */
#include "game/backend/UpdateManager.hpp"

#include "base/Build.hpp"
#include "base/Strings.hpp"
#include "game/backend/BackendUtil.hpp"
#include "game/backend/ServerCall.hpp"
#include "game/popups/Popups.hpp"
#include "texts/common.hpp"

namespace Ferrowind
{
namespace
{
/// What is no number counts as 0, and zeros at the end do not count.
std::vector<std::int64_t> NumbersOf(std::string_view version)
{
    // "1.2.0" gives {1, 2} and "1.x.3" gives {1, 0, 3}. Dropping the zeros at the end makes 1.2
    // and 1.2.0 equal.
    std::vector<std::int64_t> numbers;
    for (const std::string& piece : Strings::Split(version, '.'))
        numbers.push_back(Numbers::ParseInteger(piece).value_or(0));
    while (!numbers.empty() && numbers.back() == 0)
        numbers.pop_back();
    return numbers;
}
}

Routine UpdateManager::InitializeCR()
{
    co_await VerifyUpdate();
    co_await VerifyDown();
}

Routine UpdateManager::VerifyUpdate()
{
    namespace common = Texts::common;
    const BackendReply reply = co_await ServerCall("verifyVersionUpdate").OrQuit(common::update_avaliable_error_token);
    if (MeetsVersion(Build::Version(), JsonText(JsonAt(reply.result, "version"))))
        co_return;

    if (co_await Popups::Ask(common::update_avaliable_token(), common::update_avaliable_msg_token(),
                             common::update_button_token(), common::refuse_token()))
    {
        Application::OpenUrl(BackendUtil::GetServices().Settings().storePageAddress);
    }
    // Reached after either answer: opening the store page does not let the outdated game go on.
    co_await Popups::Quit();
}

Routine UpdateManager::VerifyDown()
{
    const BackendReply reply = co_await ServerCall("verifyDown").OrQuit(Texts::common::down_error_token);
    if (Strings::EqualsIgnoringCase(JsonText(JsonAt(reply.result, "down")), "true"))
        co_await Popups::Fatal(Texts::common::down_title_token(), Texts::common::down_message_token());
}

bool UpdateManager::MeetsVersion(std::string_view version, std::string_view required)
{
    // Lists compare number by number, so 1.10 meets 1.9 because 10 is greater than 9. A
    // requirement without any number gives an empty list, which every version meets.
    if (Strings::Contains(required, "."))
        return NumbersOf(version) >= NumbersOf(required);
    return NumbersOf(Strings::Replace(std::string(version), ".", "")) >= NumbersOf(required);
}
}
