#pragma once

#include <string>
#include <string_view>

/// Tokens that nobody can guess. They never come from the game's seed.
namespace Ferrowind::Secrets
{
/// Whether the system can supply them.
bool Available();

/// 128 random bits as 32 lower-case hexadecimal digits.
std::string NewToken();

/// What is stored or shown in a token's place. Passwords need more: see `Passwords`.
std::string Fingerprint(std::string_view token);

/// Compares without telling, by the time it takes, where the two differ.
bool Equal(std::string_view left, std::string_view right);
}
