/*
 * Loads the catalogue of badges into `infoData`, and passes a player's badges from the server
 * straight to the caller without keeping them.
 */
#include "game/social/BadgeManager.hpp"

#include "game/backend/ServerCall.hpp"
#include "texts/rule.hpp"

namespace Ferrowind
{
namespace
{
constexpr const char* catalogueKey = "BadgeInfos";

std::vector<BadgeInfoData> ReadCatalogue(const Json& result)
{
    // The catalogue comes as a text inside the reply, so that text is parsed once more.
    return FromJson<std::vector<BadgeInfoData>>(ParseJson(JsonGet<std::string>(JsonAt(result, "Data"), catalogueKey)));
}

Task<std::optional<PlayerBadges>> AskForBadges(ServerCall call)
{
    // Both lists must be there for the reply to count, so a caller never gets badges with one of
    // them missing.
    const BackendReply reply = co_await call.Check([](const Json& result) {
        return JsonFind<std::vector<BadgeData>>(result, "all") && JsonFind<std::vector<BadgeData>>(result, "bis");
    });
    co_return reply ? std::optional(FromJson<PlayerBadges>(reply.result)) : std::nullopt;
}
}

Routine BadgeManager::InitializeCR()
{
    // Emptied before the request, so that old entries are not offered while it runs.
    infoData.clear();
    co_await GetInfos();
}

Routine BadgeManager::GetInfos()
{
    // An empty catalogue fails the check just as an error would.
    const BackendReply reply = co_await ServerCall("GetTitleData", {{"Keys", Json::array({catalogueKey})}})
                                   .OrQuit(Texts::rule::get_rules_fail_token)
                                   .Check([](const Json& result) { return !ReadCatalogue(result).empty(); });
    infoData = ReadCatalogue(reply.result);
}

Task<std::optional<PlayerBadges>> BadgeManager::GetAvaliableBadges(std::string userId)
{
    return AskForBadges(ServerCall("avaliableBadgesMG", {{"PlayerId", userId}}));
}

Task<std::optional<PlayerBadges>> BadgeManager::InstallBadges(std::vector<BadgeData> badges)
{
    return AskForBadges(ServerCall("installBadgesMG", {{"Badges", badges}}));
}
}
