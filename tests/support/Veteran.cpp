/*
 * Helpers that bring a test's account or running game to a known state. CallServer turns the
 * backend's callback into a blocking call, and MakeVeteran chains such calls, so the first refusal
 * stops it with an exception. The two home screen functions take at most one step per call and
 * return false after it, so a test calls them again until they return true.
 */
#include "support/Veteran.hpp"

#include "game/core/routing/RouteManager.hpp"
#include "hosting/TestServer.hpp"
#include "records/Tutorial.hpp"
#include "services/Services.hpp"
#include "support/Driver.hpp"

namespace Ferrowind::Testing
{
Json CallServer(Services& services, const std::string& name, Json arguments)
{
    // The callback writes to this local by reference, so the function must not return before the
    // answer is there.
    std::optional<BackendReply> reply;
    services.Backend().Call({name, std::move(arguments)}, [&](const BackendReply& answer) { reply = answer; });
    while (!reply)
        services.Poll(0);
    // Ran is asked first, so a refusal is looked for only in a call that ran.
    if (!reply->Ran() || reply->Refusal())
        throw std::runtime_error(name + ": " + reply->Problem());
    return reply->result;
}

void MakeVeteran(Services& services, std::string_view language)
{
    const auto call = [&](const std::string& name, Json arguments = {}) {
        return CallServer(services, name, std::move(arguments));
    };

    // Only the first two letters of the language are sent: "pt_BR" goes out as "pt".
    const Json account = call("SignInWithCustomId", {{"TitleId", services.Settings().titleId},
                                                     {"CustomId", services.DeviceId()},
                                                     {"CreateAccount", true},
                                                     {"Language", language.substr(0, 2)}});
    // The calls below follow the sign-in, so its session is set before them.
    services.Backend().SetSession(JsonGet<std::string>(account, "Session"));
    // A null answer means that there is no avatar yet.
    if (!call("getCurrentAvatar").is_null())
        return;

    const std::string policy = std::to_string(SharedGameData()->rules.gameRules->policy);
    call("UpdateUserData", {{"Data", {{"pl", policy}, {"adConsent", "True"}}}});
    call("firstChangePlayerDisplayName",
         {{"DisplayName", "Player " + JsonGet<std::string>(account, "BackendId").substr(0, 4)}});
    call("addFreeAvatar", {{"name", "Veteran"}, {"itemId", "a_m_l_3"}});
    for (const Tutorial tutorial : EnumValues<Tutorial>())
        call("updateTutorial", {{"Tutorial", EnumName(tutorial)}});
}

bool ApproachHome(Driver& game)
{
    if (game.SceneName() != "HomeScene" || RouteManager::Instance()->IsLoading())
        return false;
    if (game.Find("FightOnline"))
        return true;
    if (!game.Tap("Close"))
        game.Tap("Refuse");
    return false;
}

bool ComeHomeFromResults(Driver& game)
{
    if (game.SceneName() == "HomeScene" && game.Find("FightOnline"))
        return true;
    // The order matters: the search stops at the first name that can be tapped, so one call never
    // taps two buttons.
    const auto names = {"Oss", "Collect", "Continue", "Close", "Accept", "GoToShop", "Back"};
    // A coach's notice goes with a tap anywhere.
    if (std::ranges::none_of(names, [&](const char* name) { return game.Tap(name); }))
        game.Tap(Display::Size() / 2.0f);
    game.Wait(0.5);
    return false;
}
}
