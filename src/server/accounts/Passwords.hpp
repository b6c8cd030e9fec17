#pragma once

#include "server/dispatch/Call.hpp"

/// Passwords are kept as salted Argon2id hashes. Both operations use `Call::Await`: for one source only a few run at
/// once, and a request beyond them is rejected as `Busy`.
namespace Ferrowind::Server::Passwords
{
/// Rejects a password that is too short. Hashes one password at a time for the account.
std::string Hash(Call& call, const AccountId& account, std::string password);

/// With an empty hash, as for an address that no account has, it takes as long as any other check and is false. An
/// urgent check, as the owner's from a known place, goes before those that wait.
bool Matches(Call& call, std::string password, const std::string& hash, bool urgent = false);
}
