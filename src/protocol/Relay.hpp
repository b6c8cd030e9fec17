#pragma once

#include "records/Fields.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// What a game and the relay say over one message socket, which lasts for one stay in one room of two.
namespace Ferrowind::Relay
{
inline constexpr std::string_view path = "/relay";

/// Either end gives up on the other after this much silence.
inline constexpr std::chrono::seconds patience{10};

/// The account, and the token that its sign-in got for the relay.
struct Credentials
{
    std::string username;
    std::string token;

    JSON_FIELDS(username, token)
};

/// What a player says of itself. The relay passes on none of it: what it tells of a player comes from the server's
/// records.
struct PlayerProperties
{
    std::string UserId;
    std::string Country;
    int Rank = 0;

    JSON_FIELDS(UserId, Country, Rank)
};

/// The lowest and the highest level that a room lets in.
struct RoomProperties
{
    int C0 = 0;
    int C1 = 0;

    JSON_FIELDS(C0, C1)
};

struct Player
{
    int actorNumber = 0; ///< Its seat, from 1.
    std::string userId;
    std::string nickName;
    PlayerProperties properties;

    JSON_FIELDS(actorNumber, userId, nickName, properties)
};

/// A game's first message. It takes a seat in a waiting room or, in the same step, opens one, so that two players who
/// search at the same moment cannot miss each other.
struct Join
{
    // Players meet only when these three are the same.
    std::string appId;
    std::string appVersion;
    std::string region;

    Credentials credentials;
    std::string nickName;
    PlayerProperties properties;

    std::optional<std::string> roomName; ///< A hidden room; without it, any open room that passes the filter.
    std::string filter;
    RoomProperties roomProperties; ///< For a room that it opens.

    JSON_FIELDS(appId, appVersion, region, credentials, nickName, properties, roomName, filter, roomProperties)
};

/// The answer to `Join`, followed by the events that the room has cached.
struct Joined
{
    int actorNumber = 0;
    std::vector<Player> players;

    JSON_FIELDS(actorNumber, players)
};

/// The relay's last word before it hangs up.
struct Refused
{
    std::string reason;

    JSON_FIELDS(reason)
};

struct PlayerEntered
{
    Player player;

    JSON_FIELDS(player)
};

struct PlayerLeft
{
    int actorNumber = 0;

    JSON_FIELDS(actorNumber)
};

struct EventOptions
{
    bool toSelf = false;   ///< The sender gets it too, in the order in which the other does.
    bool reliable = false; ///< Never dropped to relieve a slow line.
    bool cached = false;   ///< Replayed to a player who joins later.

    JSON_FIELDS(toSelf, reliable, cached)
};

struct Event
{
    int code = 0;
    int sender = 0; ///< Set by the relay.
    EventOptions options;

    JSON_FIELDS(code, sender, options)

    std::string content; ///< Travels as it is, behind the fields.
};

/// Sent by a game with nothing else to say, and echoed.
struct KeepAlive
{
    template <class Visitor>
    void VisitFields(Visitor&)
    {
    }
};

/// A kind travels as its place in this list, so new ones go at the end.
using Message = std::variant<KeepAlive, Join, Joined, Refused, PlayerEntered, PlayerLeft, Event>;

/// A digit for the kind, the fields as JSON and, after a line break, an event's content.
std::string Encode(const Message& message);
/// Throws `JsonError`.
Message Decode(std::string_view text);

/// The filter for rooms that let this level in.
std::string LevelFilter(int level);

/// Reads that one form: a room passes when its `C0` is at most, and its `C1` at least, the one returned.
std::optional<RoomProperties> ParseFilter(std::string_view filter);
}
