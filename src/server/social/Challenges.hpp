#pragma once

#include "server/dispatch/Call.hpp"

/// Challenges between friends, as the relay needs them.
namespace Ferrowind::Server::Challenges
{
/// Longer than the game waits in the room for its friend.
inline constexpr std::chrono::seconds lifetime(90);

/// Whether a challenge that one of the two sent the other for this room still waits, between friends.
bool IsWaiting(Database& db, const AccountId& one, const AccountId& other, std::string_view room, DateTime now);
}
