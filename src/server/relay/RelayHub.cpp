#include "server/relay/RelayHub.hpp"

#include "records/AccountRules.hpp"
#include "server/accounts/Accounts.hpp"
#include "server/accounts/Sessions.hpp"
#include "server/fights/FightEarnings.hpp"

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

constexpr float messagesASecond = 30;
constexpr float messageBurst = 300;

/// The level of the avatar that the account plays; nothing when it has none.
std::optional<int> CurrentLevel(Database& db, const std::string& account)
{
    return db.One<int>("SELECT lv FROM avatars WHERE account_id = ? "
                       "ORDER BY is_current DESC, id LIMIT 1",
                       account);
}

const RegisterChannel channel(std::string(Relay::path),
                              [](Context& server) { return std::make_unique<RelayHub>(server); });
}

void RelayHub::OnOpen(Peer& peer)
{
    guests[&peer] = {.peer = &peer, .lastHeard = server.clock(), .allowance = messageBurst};
}

void RelayHub::OnMessage(Peer& peer, std::string_view text)
{
    Guest& guest = guests.at(&peer);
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
        peer.Send(Relay::Encode(message));
    }
    else
    {
        Dismiss(guest, "the message is out of place");
    }
}

void RelayHub::OnClose(Peer& peer)
{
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
            Dismiss(guest, "nothing was heard for too long");
        }
    }
}

bool RelayHub::SpendAllowance(Guest& guest) const
{
    const DateTime now = server.clock();
    const float seconds = std::chrono::duration<float>(now - std::exchange(guest.lastHeard, now)).count();
    guest.allowance = std::min(guest.allowance + std::max(seconds, 0.0f) * messagesASecond, messageBurst) - 1;
    return guest.allowance >= 0;
}

void RelayHub::Admit(Guest& guest, const Relay::Join& join)
{
    const auto& [account, token] = join.credentials;
    if (!Sessions::IsRelayTokenValid(server.db, account, join.appId, token))
    {
        Dismiss(guest, "the sign-in is not valid");
        return;
    }
    if (!join.roomName && !Relay::ParseFilter(join.filter))
    {
        Dismiss(guest, "the filter cannot be read");
        return;
    }
    // Levels are the server's own: a player says nothing of which levels it meets.
    const std::optional<int> level = CurrentLevel(server.db, account);
    if (!level)
    {
        Dismiss(guest, "there is no avatar to fight with");
        return;
    }
    // One waiting room for each account: a newer search takes the place of an older one.
    for (auto waiting = FindWaiting(account); waiting; waiting = FindWaiting(account))
    {
        Dismiss(*waiting, "a newer search took its place");
    }
    // The name that the opponent sees is the account's own: the one that came with the join could be anybody's.
    guest.player = {.userId = account,
                    .nickName = AccountRules::WithoutCountry(Accounts::DisplayName(server.db, account)),
                    .properties = join.properties};
    Seat(guest, FindOrOpenRoom(join, *level));
}

RelayHub::Guest* RelayHub::FindWaiting(const std::string& account) const
{
    const auto isOwn = [&](const std::shared_ptr<Room>& room) {
        return room->guests.front()->player.userId == account;
    };
    const auto room = std::ranges::find_if(waitingRooms, isOwn);
    return room != waitingRooms.end() ? (*room)->guests.front() : nullptr;
}

std::shared_ptr<RelayHub::Room> RelayHub::FindOrOpenRoom(const Relay::Join& join, int level)
{
    const std::array realm = {join.appId, join.appVersion, join.region};
    const auto fits = [&](const std::shared_ptr<Room>& room) {
        const bool passes = room->name || (room->properties.C0 <= level && room->properties.C1 >= level);
        return passes && room->name == join.roomName && room->realm == realm &&
               room->guests.front()->player.userId != join.credentials.username;
    };
    if (const auto room = std::ranges::find_if(waitingRooms, fits); room != waitingRooms.end())
    {
        return *room;
    }
    const RuleGameMatchData window = MatchWindow(server.data->rules, level);
    return waitingRooms.emplace_back(std::make_shared<Room>(Room{realm, join.roomName, {window.min, window.max}}));
}

void RelayHub::Seat(Guest& guest, const std::shared_ptr<Room>& room)
{
    guest.room = room;
    guest.player.actorNumber = static_cast<int>(room->guests.size()) + 1;
    Relay::Joined joined{.actorNumber = guest.player.actorNumber};
    for (const Guest* host : room->guests)
    {
        host->peer->Send(Relay::Encode(Relay::PlayerEntered{guest.player}));
        joined.players.push_back(host->player);
    }
    joined.players.push_back(guest.player);
    room->guests.push_back(&guest);
    guest.peer->Send(Relay::Encode(joined));

    if (room->guests.size() == seats)
    {
        for (std::string& event : std::exchange(room->cache, {}))
        {
            guest.peer->Send(std::move(event));
        }
        room->waiting = false;
        waitingRooms.remove(room);
        server.pairings.Pair(room->guests.front()->player.userId, guest.player.userId, server.clock());
    }
}

void RelayHub::Pass(Guest& sender, Relay::Event event)
{
    Room& room = *sender.room;
    const Relay::EventOptions options = event.options;
    event.sender = sender.player.actorNumber;
    const std::string text = Relay::Encode(std::move(event));
    if (options.cached && room.waiting)
    {
        if (room.cache.size() == maxCachedEvents)
        {
            Dismiss(sender, "the room's cache is full");
            return;
        }
        room.cache.push_back(text);
    }
    for (const Guest* guest : room.guests)
    {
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
    guest.peer->Send(Relay::Encode(Relay::Refused{std::move(reason)}));
    guest.peer->Close();
    Leave(guest);
}

void RelayHub::Leave(Guest& guest)
{
    const std::shared_ptr<Room> room = std::exchange(guest.room, nullptr);
    if (!room)
    {
        return;
    }
    if (room->waiting)
    {
        waitingRooms.remove(room);
    }
    std::erase(room->guests, &guest);
    for (const Guest* other : room->guests)
    {
        other->peer->Send(Relay::Encode(Relay::PlayerLeft{guest.player.actorNumber}));
    }
}
}
