// Tournament events: reading them, entering, fighting, and claiming what was won.

#include "records/rules/ProductRules.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/avatars/Experience.hpp"
#include "server/dispatch/Functions.hpp"
#include "server/dispatch/Routes.hpp"
#include "server/events/Entries.hpp"
#include "server/events/Schedule.hpp"
#include "server/player/Inventory.hpp"
#include "server/player/Packs.hpp"
#include "server/player/PlayerState.hpp"
#include "server/player/Wallet.hpp"
#include "server/ranks/Standings.hpp"
#include "server/social/Badges.hpp"

namespace Ferrowind::Server
{
namespace
{
// Answers both an event that cannot be found and a claim that cannot be met: no row in the
// ranking, an event not yet over, no rewards for the rank, or a claim already marked.
constexpr const char* invalidEvent = "invalid_event";

/// Those of "boards" that exist, each once.
std::vector<EventData> AskedEvents(Call& call)
{
    std::vector<EventData> events;
    // Unknown ids are dropped without an error, and the events keep the order in which they were
    // asked for.
    for (const std::string& id : call.Arg<std::vector<std::string>>("boards"))
        if (const auto event = Schedule::Find(call, id); event && std::ranges::count(events, id, &EventData::_id) == 0)
            events.push_back(*event);
    return events;
}

// Takes the events by value, so the totals are filled in on a copy of its own.
Json WithTotals(Call& call, std::vector<EventData> events)
{
    for (EventData& event : events)
        event.total = Entries::Count(call.db, event);
    return ToJson(events);
}

Json ListEvents(Call& call)
{
    return WithTotals(call, Schedule::Visible(call));
}

Json ListEventsByIds(Call& call)
{
    return WithTotals(call, AskedEvents(call));
}

Json RankEvent(Call& call)
{
    // Only the first event that exists is ranked, whatever else was asked for. The answer is still
    // a list, with one element, or an empty one when no event was found.
    const std::vector<EventData> events = AskedEvents(call);
    if (events.empty())
        return Json::array();
    const std::vector<EventRankData> rows = Entries::Ranking(call.db, events.front());
    return Json::array({Json{{"total", rows.size()}, {"data", rows}}});
}

Json StartedEvents(Call& call)
{
    Json ids = Json::array();
    // Visible events may include some that are not running, so they are filtered here, and only
    // their ids are answered.
    for (const EventData& event : Schedule::Visible(call))
        if (Schedule::IsRunning(event))
            ids.push_back(event._id);
    return ids;
}

EventData AskedEvent(Call& call)
{
    std::optional<EventData> event = Schedule::Find(call, call.Text("Id"));
    Require(event.has_value(), invalidEvent);
    return std::move(*event);
}

void RequireAdmission(const EventData& event, const AvatarData& avatar)
{
    Require(Schedule::IsRunning(event), "event_not_running");
    // Both ends of the range belong to it: an event for levels 5 to 10 admits an avatar at 5 and
    // at 10, but not at 11.
    Require(avatar.content.lv >= event.start_level && avatar.content.lv <= event.end_level, "invalid_level");
}

/// Saves the avatar with its list of events brought up to date, and answers with that list.
Json SaveEntries(Call& call, AvatarData& avatar)
{
    // The list is read afresh from the entries, so a caller must add, choose or mark its entry
    // before it calls this. The save also carries whatever else the caller changed in the avatar.
    avatar.content.ev = Entries::Unclaimed(call, avatar.characterId);
    Avatars::Save(call, avatar);
    return {{"data", avatar.content.ev}};
}

/// An avatar that has entered already pays nothing more.
Json Register(Call& call)
{
    AvatarData avatar = Avatars::Load(call, call.Text("CharacterId"));
    const EventData event = AskedEvent(call);
    // The entry is looked up for the call and the event, without naming the avatar, so a second
    // avatar finds the first one's entry and is refused. An avatar already entered returns before
    // the admission check, and so gets its list even when the event has stopped running.
    if (const auto entry = Entries::Find(call, event))
    {
        Require(entry->avatarId == avatar.characterId, "another_avatar_registered");
        return SaveEntries(call, avatar);
    }
    RequireAdmission(event, avatar);
    // The fee is taken before the entry is added, so an entry is not made when the payment is
    // refused. An event with no fee leaves the wallet alone.
    if (event.event_fee > 0)
        Wallet::Spend(call, CurrencyCode::check, event.event_fee);
    Entries::Add(call, event, avatar.characterId);
    return SaveEntries(call, avatar);
}

/// The fight is counted only when it is settled, as the search for an opponent can be called off.
Json Fight(Call& call)
{
    AvatarData avatar = Avatars::Load(call, call.Text("CharacterId"));
    const EventData event = AskedEvent(call);
    const auto entry = Entries::Find(call, event);
    Require(entry && entry->avatarId == avatar.characterId, "not_registered");
    // Admission is checked again for each fight, as the event may have ended or the avatar
    // outgrown its levels since it entered.
    RequireAdmission(event, avatar);
    // With three fights allowed, a tally of 2 still admits a fight and a tally of 3 does not.
    Require(entry->tally.matches < event.event_fights, "max_fights");
    // Notes which event the coming fight is for; the tally is not changed here.
    Entries::Choose(call, event);
    return SaveEntries(call, avatar);
}

/// Adds up a list of rewards. Points for any season but the running one have expired.
EventUserData Total(const std::vector<std::string>& rewards, Season season)
{
    EventUserData won;
    // Maps each type of reward to the field that it adds to. The score's key is built from the
    // given season's year and label, so points named for another season match no key and are left
    // out. The pointers lead into "won" and are used only in the loop below.
    const std::map<std::string, int*> amounts{{fmt::format("Score_{}_{}", season.year, season.Label()), &won.score},
                                              {"Token", &won.token},
                                              {"Check", &won.check},
                                              {"PDD", &won.pdd},
                                              {"XP", &won.xp},
                                              {"xpboost1", &won.xpboost1},
                                              {"xpboost4", &won.xpboost4}};
    for (const std::string& text : rewards)
    {
        // A reward that cannot be parsed throws here, so none of the list is granted.
        const EventReward reward = EventReward::Parse(text).value();
        if (reward.IsBadge())
            won.bds.push_back({reward.value});
        else if (reward.IsPack())
            won.pack.push_back(reward.value);
        else if (const auto amount = amounts.find(reward.type); amount != amounts.end())
            *amount->second += reward.Amount();
    }
    return won;
}

/// The packs stay out of the inventory, where the game would take them for bought ones.
void Grant(Call& call, AvatarData& avatar, EventUserData& won)
{
    // Each badge is replaced by what the grant returns, so that the claim's answer carries the
    // granted badge and not just its name.
    for (BadgeData& badge : won.bds)
        badge = Badges::Grant(call, badge.n);
    PlayerState player = PlayerState::Load(call);
    // They wait in the player's state until UnlockNowPackClaim opens them.
    std::ranges::copy(won.pack, std::back_inserter(player.eventPacks));
    player.Save(call);

    Wallet::Grant(call, CurrencyCode::token, won.token);
    Wallet::Grant(call, CurrencyCode::check, won.check);
    Wallet::Grant(call, CurrencyCode::pdd, won.pdd);
    if (won.xpboost1 > 0)
        Inventory::AddProduct(call, ProductId::xpBoost, won.xpboost1);
    if (won.xpboost4 > 0)
        Inventory::AddProduct(call, ProductId::xpBoost4x, won.xpboost4);
    // The experience goes into the avatar's content in memory, so the avatar is saved after it.
    // That save also refreshes the list of events, which is why the claim must be marked before
    // Grant is called.
    won.xpboost1ByLevel = Experience::Grant(call, avatar.content, won.xp);
    SaveEntries(call, avatar);
    if (won.score > 0)
        Standings::AddScore(call, avatar.characterId, won.score);
}

Json Claim(Call& call)
{
    AvatarData avatar = Avatars::Load(call, call.Text("CharacterId"));
    EventData event = AskedEvent(call);
    // The ranking is computed at the claim and put into the event, where the avatar's row is then
    // looked up.
    event.ranks = Entries::Ranking(call.db, event);
    const EventRankData* row = FindRow(event, avatar.characterId);
    // A claim is open from the very moment of the end date.
    Require(row && call.now >= event.end_date, invalidEvent);
    Require(HasEnoughEntrants(event), "dont have min players");
    const std::vector<std::string> rewards = RewardsFor(event, row->rank);
    // The order matters: the entry is marked only when there is something to give, and a mark that
    // fails stops the claim before anything is granted.
    Require(!rewards.empty() && Entries::MarkClaimed(call, event), invalidEvent);

    // The season is that of the claim, not of the event's end, so points left unclaimed until the
    // season changes are lost.
    EventUserData won = Total(rewards, Season::At(call.now));
    Grant(call, avatar, won);
    // Converted only after Grant, which fills in the badges and the boosts that came with new
    // levels. The avatar's figures below are likewise those after the experience was added.
    Json data = won;
    data["xpAvatar"] = avatar.content.xp;
    data["lvAvatar"] = avatar.content.lv;
    if (avatar.content.xc)
        data["xcAvatar"] = *avatar.content.xc;
    return {{"data", data}};
}

Json UnlockNowPackClaim(Call& call)
{
    const std::string type = call.Text("ItemId");
    PlayerState player = PlayerState::Load(call);
    // Finds the first pack of the type. An account with two alike loses one and can open the other
    // later.
    const auto pack = std::ranges::find(player.eventPacks, type);
    Require(pack != player.eventPacks.end(), "you_dont_have_item");
    // The pack is removed and saved before it is opened, so the same one cannot be opened again.
    player.eventPacks.erase(pack);
    player.Save(call);
    return {{"pack", {{"ItemId", type}}}, {"rewards", Packs::Open(call, type)}};
}

const RegisterFunctions functions({
    {"registerSingleEventMG", Register},
    {"fightSingleEventMG", Fight},
    {"claimSingleEventMG", Claim},
    {"unlockNowPackClaimMG", UnlockNowPackClaim},
});

// Reading goes through these web routes, while entering, fighting and claiming are functions.
const RegisterRoutes routes({
    WebApiRoute("/api/singleevents/list_singleevent", ListEvents),
    WebApiRoute("/api/singleevents/listbyids_singleevent", ListEventsByIds),
    WebApiRoute("/api/singleevents/rank_singleevent", RankEvent),
    WebApiRoute("/api/singleevents/startedevents_singleevent", StartedEvents),
});
}
}
