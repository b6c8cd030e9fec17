#pragma once

#include "server/dispatch/Call.hpp"

/// Passwords are kept as salted Argon2id hashes. Both operations use `Call::Await`.
namespace Ferrowind::Server::Passwords
{
/// Rejects a password that is too short.
std::string Hash(Call& call, std::string password);

bool Matches(Call& call, std::string password, const std::string& hash);
}
