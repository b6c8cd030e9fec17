#pragma once

#include "server/dispatch/Call.hpp"

/// Avatars that the calling account has paid for and not yet named, by catalogue id.
namespace Ferrowind::Server::Slots
{
/// Refuses when the account could not have another avatar.
void Add(Call& call, std::string_view catalogId);
void Consume(Call& call, std::string_view catalogId);
std::vector<std::string> All(Call& call);
}
