#pragma once

#include "protocol/Push.hpp"
#include "server/dispatch/Call.hpp"

/// Messages to an account's devices. They leave once the call has been committed.
namespace Ferrowind::Server::Pushes
{
/// For what is stale a minute later: a device that is not listening never hears of it. False when none is.
bool Send(Call& call, const AccountId& to, std::string_view type, const Json& data);

/// The same, but with nobody listening the message waits for the account's next device.
void SendOrKeep(Call& call, const AccountId& to, std::string_view type, const Json& data);

/// Sends one of the messages kept for the calling account, invitations first. The game shows only the latest that it
/// gets, so the others wait for another call.
void SendKept(Call& call);
}
