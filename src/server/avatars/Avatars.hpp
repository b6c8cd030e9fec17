#pragma once

#include "server/dispatch/Call.hpp"

/// The players' avatars.
namespace Ferrowind::Server::Avatars
{
/// The account that owns the avatar; nothing when there is no such avatar.
std::optional<AccountId> Owner(Database& db, std::string_view characterId);
}
