#pragma once

#include "server/dispatch/Call.hpp"

/// Texts by key that the calling account's game can read. It may write only the keys listed in functions/Profile.cpp.
namespace Ferrowind::Server::UserData
{
std::optional<std::string> Get(Call& call, std::string_view key);
void Set(Call& call, std::string_view key, std::string_view value);

/// Every key and its text.
Json All(Call& call);
}
