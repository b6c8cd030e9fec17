/*
 * Takes each connection from opening to closing: a peer starts as a guest without a room, its join
 * is checked and seats it, and after that its events go to the room. A room with one guest stands
 * in the waiting list; the second guest takes it off, starts the record of the fight and is sent
 * what was cached. Dismissal and closing both go through Leave, but a guest's entry is erased only
 * in OnClose. Rooms point to the entries of the guest map, which do not move when the map grows,
 * so a guest must have left its room before its entry goes.
 */
#include "server/relay/RelayHub.hpp"

#include "base/Strings.hpp"
#include "records/AccountRules.hpp"
#include "server/accounts/Accounts.hpp"
#include "server/accounts/Sessions.hpp"
#include "server/fights/FightEarnings.hpp"
#include "server/ranks/Standings.hpp"
#include "server/social/Challenges.hpp"

namespace Ferrowind::Server
{
namespace
{
constexpr std::size_t seats = 2;
constexpr std::size_t maxJoinSize = 2 * 1024;
constexpr std::size_t maxEventSize = 32 * 1024;
constexpr std::size_t maxCachedEvents = 8;

/// With this much waiting to be sent, a peer gets reliable events only. Its socket drops it at `Peer::maxBacklog`.
constexpr std::size_t congestedBacklog = 64 * 1024;

/// How often the guests are held to their sessions, which may end by age, by another device or by a new password, and
/// in how many steps.
constexpr std::chrono::seconds sessionCheckInterval(5);

constexpr float messagesASecond = 30;
constexpr float messageBurst = 300;

/// The avatar that the account plays, and its level; nothing when it has none.
std::optional<std::tuple<std::string, int>> CurrentAvatar(Database& db, const std::string& account)
{
    // The avatar marked as current comes first; if none is marked, the one with the lowest id is
    // taken.
    return db.One<std::tuple<std::string, int>>("SELECT id, lv FROM avatars WHERE account_id = ? "
                                                "ORDER BY is_current DESC, id LIMIT 1",
                                                account);
}

const RegisterChannel channel(std::string(Relay::path),
                              [](Context& server) { return std::make_unique<RelayHub>(server); });
}

void RelayHub::OnOpen(Peer& peer)
{
    // Setting the time here starts the patience at the opening, so a peer that says nothing is
    // dropped as well.
    guests[&peer] = {.peer = &peer, .lastHeard = server.clock(), .allowance = messageBurst};
}

void RelayHub::OnMessage(Peer& peer, std::string_view text)
{
    Guest& guest = guests.at(&peer);
    // The allowance is checked first so that each message is paid for and renews `lastHeard`,
    // whatever its size. Before a guest has a room, only the smaller size for a join is allowed.
    if (!SpendAllowance(guest) || text.size() > (guest.room ? maxEventSize : maxJoinSize))
    {
        Dismiss(guest, "too much was sent");
        return;
    }

    Relay::Message message = Relay::Decode(text);
    if (const auto* join = std::get_if<Relay::Join>(&message); join && !guest.room)
    {
        Admit(guest, *join);
    }
    else if (auto* event = std::get_if<Relay::Event>(&message); event && guest.room)
    {
        Pass(guest, std::move(*event));
    }
    else if (std::holds_alternative<Relay::KeepAlive>(message) && guest.room)
    {
        // A keep-alive is answered with itself; its arrival has already renewed the time of the
        // guest.
        peer.Send(Relay::Encode(message));
    }
    else
    {
        Dismiss(guest, "the message is out of place");
    }
}

void RelayHub::OnClose(Peer& peer)
{
    // After a dismissal the guest has no room any more, and this call does nothing.
    Leave(guests.at(&peer));
    guests.erase(&peer);
}

void RelayHub::Tick()
{
    const DateTime now = server.clock();
    for (auto& [peer, guest] : guests)
    {
        if (!guest.dismissed && now - guest.lastHeard > Relay::patience)
        {
            // The dismissed guest stays in the map until its connection closes, which is why both
            // loops here skip those already dismissed.
            Dismiss(guest, "nothing was heard for too long");
        }
        else if (!guest.dismissed && guest.room && guest.room->record &&
                 guest.room->record->TakeWalkOut(guest.player.actorNumber - 1))
        {
            Dismiss(guest, "its fight is over");
        }
    }
    // A few guests each time, so that many fights cost each tick little; each is checked every few seconds.
    if (now < nextSessionCheck && nextSessionCheck - now <= sessionCheckInterval)
    {
        // The wait applies only while the next check lies within one interval. Should the clock be
        // set back, it would lie further off, and the check runs at once instead of waiting for
        // the old time.
        return;
    }
    // Five seconds in 20 steps make a step every 250 milliseconds.
    nextSessionCheck = now + std::chrono::milliseconds(sessionCheckInterval) / sessionCheckSlices;
    std::size_t index = 0;
    for (auto& [peer, guest] : guests)
    {
        // In step 3, the guests at places 3, 23, 43 and so on are checked. Places can shift as
        // guests come and go, so the time between two checks of the same guest is only roughly the
        // interval.
        if (index++ % sessionCheckSlices == sessionCheckSlice && !guest.dismissed && guest.room &&
            !HasLiveSession(guest.player.userId, guest.appId, guest.token))
        {
            Dismiss(guest, "the session has ended");
        }
    }
    sessionCheckSlice = (sessionCheckSlice + 1) % sessionCheckSlices;
}

bool RelayHub::HasLiveSession(const std::string& account, const std::string& appId, const std::string& token) const
{
    const DateTime liveSince(server.clock() - std::chrono::days(server.settings.sessionDays));
    return Sessions::IsRelayTokenValid(server.db, account, appId, token, liveSince);
}

bool RelayHub::SpendAllowance(Guest& guest) const
{
    const DateTime now = server.clock();
    // The exchange gives the time of the previous message and stores the present one. A negative
    // span, from a clock set back, counts as zero.
    const float seconds = std::chrono::duration<float>(now - std::exchange(guest.lastHeard, now)).count();
    // With 10 messages left and one second gone by, the guest has 10 + 30 - 1 = 39. The refill
    // stops at the burst before the message is taken off, so 299 is the most that can remain.
    guest.allowance = std::min(guest.allowance + std::max(seconds, 0.0f) * messagesASecond, messageBurst) - 1;
    return guest.allowance >= 0;
}

void RelayHub::Admit(Guest& guest, const Relay::Join& join)
{
    const auto& [account, token] = join.credentials;
    if (!HasLiveSession(account, join.appId, token))
    {
        Dismiss(guest, "the sign-in is not valid");
        return;
    }
    // The filter matters only to a search, so a join that names its room is not refused for it.
    if (!join.roomName && !Relay::ParseFilter(join.filter))
    {
        Dismiss(guest, "the filter cannot be read");
        return;
    }
    // Levels are the server's own: a player says nothing of which levels it meets.
    const auto avatar = CurrentAvatar(server.db, account);
    if (!avatar)
    {
        Dismiss(guest, "there is no avatar to fight with");
        return;
    }
    const auto& [avatarId, level] = *avatar;
    // One waiting room for each account: a newer search takes the place of an older one.
    for (auto waiting = FindWaiting(account); waiting; waiting = FindWaiting(account))
    {
        // Dismissing takes the room off the waiting list, so each round finds another room or ends
        // the loop.
        Dismiss(*waiting, "a newer search took its place");
    }
    // All that the opponent learns of the player is the server's own: what came with the join could be anybody's.
    const std::string name = Accounts::DisplayName(server.db, account);
    std::string country = AccountRules::CountryOf(name);
    if (country.empty() || country == "unknown")
        country = Strings::Lower(server.settings.country);
    // Reading the score takes a Call, so one is made here around an empty request.
    const WebRequest nobody;
    Call call(server, nobody, std::nullopt);
    guest.appId = join.appId;
    guest.token = token;
    guest.avatar = avatarId;
    // The player must be complete before Seat, which sends it to the host; the waiting list is
    // also searched by its user id.
    guest.player = {.userId = account,
                    .nickName = AccountRules::WithoutCountry(name),
                    .properties = {.UserId = account, .Country = country, .Rank = Standings::Score(call, avatarId)}};
    if (const std::shared_ptr<Room> room = FindOrOpenRoom(join, level))
    {
        Seat(guest, room);
    }
    else
    {
        Dismiss(guest, "the room is kept for a challenge");
    }
}

RelayHub::Guest* RelayHub::FindWaiting(const std::string& account) const
{
    const auto isOwn = [&](const std::shared_ptr<Room>& room) {
        // A room in the waiting list has its one guest from the moment it is seated, so `front()`
        // is there to read.
        return room->guests.front()->player.userId == account;
    };
    const auto room = std::ranges::find_if(waitingRooms, isOwn);
    return room != waitingRooms.end() ? (*room)->guests.front() : nullptr;
}

std::shared_ptr<RelayHub::Room> RelayHub::FindOrOpenRoom(const Relay::Join& join, int level)
{
    const std::array realm = {join.appId, join.appVersion, join.region};
    const std::string& account = join.credentials.username;
    const auto fits = [&](const std::shared_ptr<Room>& room) {
        // A named room is open to the account that its host has challenged. An unnamed one goes by
        // level, using the window of the player who opened it: a room for levels 5 to 9 takes a
        // player of level 7, whatever window that player would get.
        const bool passes =
            room->name ? IsChallenge(*room, account) : room->properties.C0 <= level && room->properties.C1 >= level;
        return passes && room->name == join.roomName && room->realm == realm &&
               room->guests.front()->player.userId != account;
    };
    if (const auto room = std::ranges::find_if(waitingRooms, fits); room != waitingRooms.end())
    {
        // The list runs from oldest to newest, so the player who has waited longest is met first.
        return *room;
    }
    // A room that skips the levels is there for a challenge between friends, and the challenger opens it before the
    // server sends the challenge: anybody may wait in one, but only the other side of its challenge joins it.
    const auto isTaken = [&](const std::shared_ptr<Room>& room) { return room->name == join.roomName; };
    // The name is compared without the realm, so a waiting room blocks its name for every app,
    // version and region.
    if (join.roomName && std::ranges::any_of(waitingRooms, isTaken))
    {
        return nullptr;
    }
    const RuleGameMatchData window = MatchWindow(server.data->rules, level);
    // The new room is listed while still empty, although the searches read its first guest. The
    // caller must therefore seat somebody before the list is searched again.
    return waitingRooms.emplace_back(std::make_shared<Room>(Room{realm, join.roomName, {window.min, window.max}}));
}

bool RelayHub::IsChallenge(const Room& room, const std::string& account) const
{
    // The one who waits in the room is the challenger, and the account is the one challenged.
    return Challenges::IsWaiting(server.db, room.guests.front()->player.userId, account, *room.name, server.clock());
}

void RelayHub::Seat(Guest& guest, const std::shared_ptr<Room>& room)
{
    guest.room = room;
    // Numbers follow the order of entry: the host gets 1 and the second player 2. The record
    // counts its seats from 0, hence the `- 1` wherever it is used.
    guest.player.actorNumber = static_cast<int>(room->guests.size()) + 1;
    Relay::Joined joined{.actorNumber = guest.player.actorNumber};
    for (const Guest* host : room->guests)
    {
        host->peer->Send(Relay::Encode(Relay::PlayerEntered{guest.player}));
        joined.players.push_back(host->player);
    }
    joined.players.push_back(guest.player);
    room->guests.push_back(&guest);
    // The newcomer hears who is in the room before any cached event reaches it.
    guest.peer->Send(Relay::Encode(joined));

    if (room->guests.size() == seats)
    {
        const Guest& host = *room->guests.front();
        // The host comes first in the pair, so that seat 0 belongs to actor 1.
        room->record = server.pairings.Pair(
            {RoomRecord::Seat{host.player.userId, host.avatar}, RoomRecord::Seat{guest.player.userId, guest.avatar}},
            room->name.has_value(), server.clock());
        // These events were said before there was a record, so they are entered now as well as
        // sent on. Each is decoded before its text is moved away. The cache holds only what Pass
        // encoded, so each entry is an event.
        for (std::string& event : std::exchange(room->cache, {}))
        {
            const Relay::Message cached = Relay::Decode(event);
            const auto& said = std::get<Relay::Event>(cached);
            room->record->Add(said.sender - 1, said.code, said.content, server.clock());
            guest.peer->Send(std::move(event));
        }
        room->waiting = false;
        waitingRooms.remove(room);
    }
}

void RelayHub::Pass(Guest& sender, Relay::Event event)
{
    Room& room = *sender.room;
    // The options are copied because the event is moved into the encoder before they are needed.
    const Relay::EventOptions options = event.options;
    // The number of the guest's own seat replaces whatever sender the message named.
    event.sender = sender.player.actorNumber;
    // The record may refuse an event, and then it is not passed on either. Until the second player
    // comes there is no record to ask.
    if (room.record && !room.record->Add(event.sender - 1, event.code, event.content, server.clock()))
    {
        Dismiss(sender, "too much was sent");
        return;
    }
    const std::string text = Relay::Encode(std::move(event));
    if (options.cached && room.waiting)
    {
        // The ninth event to be cached ends the sender's stay.
        if (room.cache.size() == maxCachedEvents)
        {
            Dismiss(sender, "the room's cache is full");
            return;
        }
        room.cache.push_back(text);
    }
    for (const Guest* guest : room.guests)
    {
        // An event that is not reliable is skipped for a peer with too much waiting, while the
        // others still get it.
        if ((guest != &sender || options.toSelf) && (options.reliable || guest->peer->Backlog() < congestedBacklog))
        {
            guest->peer->Send(text);
        }
    }
}

/// Its seat is free at once: a frozen peer may never acknowledge the closing.
void RelayHub::Dismiss(Guest& guest, std::string reason)
{
    guest.dismissed = true;
    // The reason is sent before the closing, after which the peer could not be told.
    guest.peer->Send(Relay::Encode(Relay::Refused{std::move(reason)}));
    guest.peer->Close();
    Leave(guest);
}

void RelayHub::Leave(Guest& guest)
{
    // Emptying the guest's room first makes a second call harmless, and the local pointer keeps
    // the room alive until the end even if this was its last guest.
    const std::shared_ptr<Room> room = std::exchange(guest.room, nullptr);
    if (!room)
    {
        return;
    }
    if (room->waiting)
    {
        waitingRooms.remove(room);
    }
    if (room->record)
    {
        room->record->Drop(guest.player.actorNumber - 1, server.clock());
    }
    // The guest is taken out before the others are told, so it gets no word of its own leaving.
    std::erase(room->guests, &guest);
    for (const Guest* other : room->guests)
    {
        other->peer->Send(Relay::Encode(Relay::PlayerLeft{guest.player.actorNumber}));
    }
}
}
