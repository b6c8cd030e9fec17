/*
 * Fetches a page of a season's or a belt's board, together with the countdown to the next season.
 * Both requests go through `GetStaticRank`, which reads the page and then refreshes the countdown;
 * if either step fails, no page is delivered. The page is stored before the event is raised, so a
 * listener can read it from the manager. The event comes after a failure too, so listeners must
 * not take it as proof of a new page.
 */
#include "game/social/RankManager.hpp"

#include "game/avatar/AvatarManager.hpp"
#include "game/backend/ServerCall.hpp"
#include "game/backend/ServerManager.hpp"
#include "game/core/EventUtil.hpp"
#include "records/Season.hpp"

namespace Ferrowind
{
namespace
{
/// Throws `JsonError` for rows that are none.
RankManager::Page ReadPage(const Json& boards, const std::string& avatarId)
{
    // No board, or one without data, gives an empty page rather than an exception.
    if (!boards.is_array() || boards.empty() || JsonAt(boards.front(), "data").is_null())
        return std::nullopt;

    RankData page{JsonGet<std::string>(boards.front(), "board"),
                  JsonGet<std::vector<RankAvatarData>>(boards.front(), "data")};
    std::ranges::stable_sort(page.list, {}, &RankAvatarData::rank);
    // The player's own row is copied out before the filter below, which may remove it: a row of
    // rank 812 with `inResult` false ends up in `page.current` but not in `page.list`.
    if (const auto own = std::ranges::find(page.list, avatarId, &RankAvatarData::avatarId); own != page.list.end())
        page.current = *own;
    std::erase_if(page.list, [](const RankAvatarData& row) { return !row.inResult; });
    return page;
}

/// The header and the lobby show the kept page's score as the player's, so no other page may replace it.
bool IsOwnStanding(const std::string& avatarId, DateTime date)
{
    const AvatarPtr avatar = AvatarManager::Instance()->CurrentAvatar();
    return avatar && avatar->characterId == avatarId &&
           Season::At(date) == Season::At(ServerManager::Instance()->ServerDateTime());
}
}

Task<RankManager::Page> RankManager::GetSeasonRank(std::string avatarId, DateTime date, int page)
{
    const Page delivered = co_await GetStaticRank(avatarId, date, Boards::season, page);
    // Asked after the wait, so a page that arrives once the player has changed avatar is not kept.
    // A failure leaves the earlier page in place.
    if (delivered && IsOwnStanding(avatarId, date))
        lastSeasonRank = delivered;
    EventUtil::Rank::OnSeasonRank.Raise();
    co_return delivered;
}

Task<RankManager::Page> RankManager::GetBeltRank(std::string avatarId, DateTime date, std::string belt, int page)
{
    // Cleared before the wait, so that the previous belt's page is not taken for the one now asked
    // for.
    lastBeltRank.reset();
    const Page delivered = co_await GetStaticRank(std::move(avatarId), date, std::move(belt), page);
    lastBeltRank = delivered;
    EventUtil::Rank::OnBeltRank.Raise();
    co_return delivered;
}

void RankManager::RefreshSeasonRank()
{
    if (const AvatarPtr avatar = AvatarManager::Instance()->CurrentAvatar())
        StartTask(RefreshCR(avatar->characterId));
}

// Holds the id by value, because the task goes on after `RefreshSeasonRank` has returned and let
// go of its avatar.
Routine RankManager::RefreshCR(std::string avatarId)
{
    co_await GetSeasonRank(std::move(avatarId), ServerManager::Instance()->ServerDateTime(), 1);
}

Task<RankManager::Page> RankManager::GetStaticRank(std::string avatarId, DateTime date, std::string board, int page)
{
    const Season season = Season::At(date);
    // The check below fills this. Sharing the ownership keeps it valid for as long as the call
    // holds the lambda.
    const auto read = std::make_shared<Page>();
    const Json request{{"year", std::to_string(season.year)},
                       {"season", season.Label()},
                       {"boards", Json::array({board})},
                       {"avatar_id", avatarId},
                       {"page", page}};
    const BackendReply reply = co_await ServerCall::WebApi("/api/ranks/rank", request)
                                   .RetrySilently("GetStaticRank")
                                   .Check([read, avatarId](const Json& boards) {
                                       *read = ReadPage(boards, avatarId);
                                       // An empty page passes as well; rows that cannot be read
                                       // leave through the exception from `ReadPage`.
                                       return true;
                                   });
    if (!reply || !co_await GetTimeToNextSession())
        co_return std::nullopt;
    co_return *read;
}

Task<bool> RankManager::GetTimeToNextSession()
{
    const BackendReply reply = co_await ServerCall("getTimeToNextSession").RetrySilently("GetTimeToNextSession");
    if (!reply)
        co_return false;
    const Json& next = JsonAt(reply.result, "ns");
    // Without a `start` in the reply, the time still left is used, which keeps the start where it
    // was: with 5000 ms left, now plus 5000 ms is the same moment. A start already past moves to
    // now.
    const std::chrono::milliseconds left(JsonGet(next, "start", NextSeasonTime()));
    nextSeasonStart = ServerManager::Instance()->ServerDateTime() + left;
    nextSeasonDate = JsonGet(next, "date", nextSeasonDate);
    nextSeasonName = JsonGet(next, "season", nextSeasonName);
    co_return true;
}

std::int64_t RankManager::NextSeasonTime() const
{
    // Never negative: 200 ms after the start it gives 0, not -200.
    return std::max<std::int64_t>((nextSeasonStart - ServerManager::Instance()->ServerDateTime()).count(), 0);
}

Task<std::vector<std::string>> RankManager::UpdateRankBadges()
{
    // A reply without a list of strings under `data` fails the check.
    const BackendReply reply = co_await ServerCall("updateRankBadgesMG").Check([](const Json& result) {
        return JsonFind<std::vector<std::string>>(result, "data").has_value();
    });
    co_return reply.Get<std::vector<std::string>>("data");
}
}
