/*
 * Connects the game to its single events: listing them, joining, fighting, claiming rewards and
 * opening won packs. Reads go through Read and ReadWithRankings and yield nothing on failure.
 * Writes go through ServerCall, which checks the reply's shape and then applies it to the local
 * avatar and player data; joining and fighting also reload the event afterwards. The avatar's
 * content.ev list ties these together: registration fills it, a claim removes its entry, and the
 * reward and end-date queries start from it. Functions that use CurrentAvatar() without a check
 * need an avatar to be selected.
 */
#include "game/events/EventManager.hpp"

#include "base/Strings.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/backend/ServerCall.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/PlayerState.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"
#include "records/EventSchedule.hpp"
#include "records/rules/ProductRules.hpp"
#include "texts/game_events.hpp"
#include "texts/pack.hpp"

namespace Ferrowind
{
namespace
{
constexpr const char* listAll = "list_singleevent";
constexpr const char* listByIds = "listbyids_singleevent";
constexpr const char* rewardsRetryKey = "GetSingleAvatarRewards";

AvatarPtr CurrentAvatar()
{
    return AvatarManager::Instance()->CurrentAvatar();
}

bool HasJoinedAny()
{
    return CurrentAvatar() && !CurrentAvatar()->content.ev.empty();
}

/// The "data" of a reply, when it came and is a `T`.
template <class T>
Task<std::optional<T>> Read(std::string endpoint, Json members, std::string retryKey)
{
    const BackendReply reply =
        co_await ServerCall::WebApi("/api/singleevents/" + endpoint, members)
            .Expect(ErrorCode::Unreachable) // no answer, or not the web API's: trying again would not help
            .RetrySilently(retryKey);
    try
    {
        // A missing answer, a null result and data of the wrong shape all end as nullopt, so
        // callers cannot tell them apart; only the last is logged here.
        if (reply && !reply.result.is_null())
            co_return FromJson<T>(reply.result);
    }
    catch (const JsonError& error)
    {
        SystemUtil::Log<EventManager>(error.what(), LogType::Warning);
    }
    co_return std::nullopt;
}

struct Ranking
{
    int total = 0;
    std::vector<EventRankData> data;

    JSON_FIELDS(total, data)
};

// Reads the events, then the ranking of each in turn, so five events take six requests. It is all
// or nothing: one failed ranking discards the whole list.
Task<std::optional<EventList>> ReadWithRankings(std::string endpoint, std::string avatarId,
                                                std::vector<std::string> boards, std::string retryKey)
{
    Json members{{"avatar_id", avatarId}, {"boards", boards}};
    std::optional<EventList> events = co_await Read<EventList>(endpoint, members, retryKey);
    if (!events)
        co_return std::nullopt;
    // Null entries go before the loop, which dereferences every event.
    std::erase(*events, nullptr);
    for (const EventPtr& event : *events)
    {
        // The same members are reused with the board list narrowed to this event, so the first
        // ranking in the reply is the one wanted.
        members["boards"] = Json::array({event->_id});
        auto rankings = co_await Read<std::vector<Ranking>>("rank_singleevent", members, retryKey);
        if (!rankings)
            co_return std::nullopt;
        // An empty reply is no failure; the event keeps the total and ranks it came with.
        if (rankings->empty())
            continue;
        event->total = rankings->front().total;
        event->ranks = std::move(rankings->front().data);
    }
    co_return events;
}

Json Arguments(const std::string& board)
{
    // A country found in the display name wins over the account's own, which is used in lower
    // case.
    const std::string suffix = ContentUtil::GetCountry(AuthManager::Instance()->GetAuthData()->displayName);
    return {{"CharacterId", CurrentAvatar()->characterId},
            {"Id", board},
            {"Country", suffix.empty() ? Strings::Lower(AuthManager::Instance()->Country()) : suffix},
            {"Token", SystemUtil::UniqueToken()}};
}

// Null when the avatar has no entry for the board. The pointer leads into content.ev, so look it
// up again after anything that changes that list.
const EventAvatarData* FindEntry(const std::string& board)
{
    const std::vector<EventAvatarData>& entries = CurrentAvatar()->content.ev;
    const auto entry = std::ranges::find(entries, board, &EventAvatarData::board);
    return entry == entries.end() ? nullptr : &*entry;
}

/// The fee is taken with the entry itself, so that the wallet is right whatever becomes of the reload.
void ApplyRegistration(const std::string& board, const Json& entries)
{
    // Must be read before the update, after which the entry is there either way. With a fee of 50,
    // a first registration takes 50, while a reply for a board already entered takes nothing.
    const bool hadPaid = FindEntry(board) != nullptr;
    ContentUtil::UpdateAvatarEvents(entries);
    if (const EventAvatarData* entry = FindEntry(board); entry && entry->data && !hadPaid)
        ContentUtil::UpdateCheckPlayer(-entry->data->event_fee);
}

// Sends a write, applies the returned entries, then fetches the event anew. A null result does not
// prove that the write failed: the entries may have been applied and only the reload have gone
// wrong.
Task<EventPtr> CallAndReload(std::string function, std::string board, TextToken failure,
                             std::function<void(const Json&)> applyEntries)
{
    Json arguments = Arguments(board);
    arguments["Lang"] = LanguageManager::Instance()->Language();
    const BackendReply reply = co_await ServerCall(function, arguments)
                                   .OrRetry(failure)
                                   .Check([](const Json& result) { return JsonAt(result, "data").is_array(); })
                                   .Apply([applyEntries](const Json& result) { applyEntries(JsonAt(result, "data")); });
    if (!reply)
        co_return nullptr;
    co_return co_await EventManager::GetSingleEventById(CurrentAvatar()->characterId, board);
}

void ApplyClaim(const std::string& board, const Json& data)
{
    // The whole reward is parsed before the first change, so data that does not parse leaves the
    // avatar and player untouched.
    const auto won = FromJson<EventUserData>(data);
    AvatarContentData& avatar = CurrentAvatar()->content;
    // Copied now because avatar is a reference, and its lv is compared with this value after the
    // level update below.
    const int levelBefore = avatar.lv;
    ContentUtil::UpdateXPAvatar(JsonAt(data, "xpAvatar"));
    ContentUtil::UpdateLevelAvatar(JsonAt(data, "lvAvatar"));
    ContentUtil::UpdateTokenPlayer(won.token);
    ContentUtil::UpdateCheckPlayer(won.check);
    ContentUtil::UpdatePDDPlayer(won.pdd);
    if (const Json& pack = JsonAt(data, "xcAvatar"); !pack.is_null())
        ContentUtil::UpdateAvatarPack(pack);
    // Both sources are added as one item count: 2 from xpboost1 and 1 from xpboost1ByLevel make 3.
    if (const int boosts = won.xpboost1 + won.xpboost1ByLevel; boosts > 0)
        ContentUtil::AddItemInUserInventory(ProductId::xpBoost, boosts);
    if (won.xpboost4 > 0)
        ContentUtil::AddItemInUserInventory(ProductId::xpBoost4x, won.xpboost4);
    // With its entry gone, the board is no longer asked about in later reward and end-date
    // queries.
    std::erase_if(avatar.ev, [&](const EventAvatarData& entry) { return entry.board == board; });

    // Should one of them not be opened now, the home screen does it.
    PlayerData& player = PlayerManager::Instance()->GetPlayerData();
    std::ranges::copy(won.pack, std::back_inserter(player.pr));
    if (avatar.lv > levelBefore)
        Analytics::CallAction("LevelUpAction",
                              {{"level", avatar.lv}, {"CK", player.Check}, {"TK", player.Token}, {"PD", player.PDD}});
}

void ApplyOpenedPack(const std::string& pack, const Json& result)
{
    std::vector<std::string>& waiting = PlayerManager::Instance()->GetPlayerData().pr;
    // Removes a single match, since the same pack can wait more than once: opening "a" from a, b,
    // a leaves b, a. The rewards are applied even if the pack was not in the list.
    if (const auto opened = std::ranges::find(waiting, pack); opened != waiting.end())
        waiting.erase(opened);
    ContentUtil::ApplyRewards(JsonAt(result, "rewards"));
}
}

Task<EventPtr> EventManager::RegisterSingleEvent(std::string board)
{
    // The lambda holds its own copy of board because this function returns the task at once,
    // before the reply can use it.
    return CallAndReload("registerSingleEventMG", board, Texts::game_events::register_fail_token,
                         [board](const Json& entries) { ApplyRegistration(board, entries); });
}

Task<EventPtr> EventManager::FightSingleEvent(std::string board)
{
    return CallAndReload("fightSingleEventMG", board, Texts::game_events::fight_fail_token,
                         ContentUtil::UpdateAvatarEvents);
}

Task<std::optional<EventUserData>> EventManager::ClaimRewardsSingleEvent(std::string board)
{
    const BackendReply reply =
        co_await ServerCall("claimSingleEventMG", Arguments(board))
            .Expect("invalid_event")
            .Expect("dont have min players")
            .OrRetry(Texts::game_events::fight_fail_token)
            .Check([](const Json& result) { return JsonFind<EventUserData>(result, "data").has_value(); })
            .Apply([board](const Json& result) {
                // The data is updated before the event is raised, so listeners read the new
                // balances and level.
                ApplyClaim(board, JsonAt(result, "data"));
                EventUtil::GameEvents::OnRankRewardReceived.Raise();
            });
    co_return reply ? JsonFind<EventUserData>(reply.result, "data") : std::nullopt;
}

Task<Json> EventManager::UnlockNowPackClaim(std::string pack)
{
    const BackendReply reply = co_await ServerCall("unlockNowPackClaimMG", {{"ItemId", pack}})
                                   .OrRetry(Texts::pack::event_package_fail_open_token)
                                   .Apply([pack](const Json& result) { ApplyOpenedPack(pack, result); });
    // A failed call gives a null Json, which callers must test for before reading rewards from it.
    co_return reply ? reply.result : Json();
}

Task<std::optional<EventList>> EventManager::GetSingleEvents(std::string avatarId)
{
    return ReadWithRankings(listAll, std::move(avatarId), {}, "GetSingleEvents");
}

Task<std::optional<EventList>> EventManager::GetSingleEventsByIds(std::string avatarId, std::vector<std::string> boards)
{
    return ReadWithRankings(listByIds, std::move(avatarId), std::move(boards), "GetSingleEventById");
}

Task<EventPtr> EventManager::GetSingleEventById(std::string avatarId, std::string board)
{
    const std::optional<EventList> events = co_await GetSingleEventsByIds(std::move(avatarId), {std::move(board)});
    // A failed read and an unknown board both give null.
    co_return events && !events->empty() ? events->front() : nullptr;
}

Task<EventList> EventManager::GetSingleEventAvatarRewards()
{
    if (!HasJoinedAny())
        co_return {};
    // Held across the wait, so the boards, the request and the row looked up later belong to one
    // avatar even if the current one changes meanwhile.
    const AvatarPtr avatar = CurrentAvatar();
    std::vector<std::string> boards;
    for (const EventAvatarData& entry : avatar->content.ev)
        if (!entry.claim)
            boards.push_back(entry.board);

    // A failed read turns into an empty list and so looks the same as having nothing to claim.
    EventList events =
        (co_await ReadWithRankings(listByIds, avatar->characterId, boards, rewardsRetryKey)).value_or(EventList());
    for (const EventPtr& event : events)
    {
        const EventRankData* row = FindRow(*event, avatar->characterId);
        // Rewards need a row of the avatar's own, enough entrants and an event strictly past its
        // end; at the exact end date it does not count yet. Both dates come with the event, so the
        // device clock plays no part.
        if (row && event->current_date > event->end_date && HasEnoughEntrants(*event))
            event->rewards = RewardsFor(*event, row->rank);
    }
    // Drops what is still running, lacked entrants or earned this rank nothing.
    std::erase_if(events, [](const EventPtr& event) { return event->rewards.empty(); });
    co_return events;
}

Task<std::optional<DateTime>> EventManager::NextJoinedEventEnd()
{
    if (!HasJoinedAny())
        co_return std::nullopt;
    const AvatarPtr avatar = CurrentAvatar();
    std::vector<std::string> boards;
    for (const EventAvatarData& entry : avatar->content.ev)
        if (!entry.claim)
            boards.push_back(entry.board);

    std::optional<DateTime> next;
    const EventList events =
        (co_await ReadWithRankings(listByIds, avatar->characterId, boards, rewardsRetryKey)).value_or(EventList());
    // Keeps the earliest end still ahead: at 10, with ends at 8, 15 and 12, next becomes 15 and
    // then 12. It stays empty when every event is over.
    for (const EventPtr& event : events)
        if (event->end_date > event->current_date && (!next || event->end_date < *next))
            next = event->end_date;
    co_return next;
}

Task<std::vector<std::string>> EventManager::StartedSingleEvent()
{
    using Ids = std::vector<std::string>;
    // Without a joined event the answer is empty and no request is sent.
    if (!HasJoinedAny())
        co_return {};
    co_return (co_await Read<Ids>("startedevents_singleevent", Json::object(), rewardsRetryKey)).value_or(Ids());
}
}
