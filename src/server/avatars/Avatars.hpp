#pragma once

#include "server/dispatch/Call.hpp"

/// The players' avatars.
namespace Ferrowind::Server::Avatars
{
/// The account that owns the avatar; nothing when there is no such avatar.
std::optional<AccountId> Owner(Database& db, std::string_view characterId);

/// Gives the calling account a fresh, rested avatar of the catalogue, and makes it the current one.
AvatarData Add(Call& call, std::string_view catalogId, std::string name);

/// The id of the avatar that the calling account plays; nothing when it has none.
std::optional<std::string> CurrentId(Call& call);

/// One of the calling account's avatars, with its rest brought up to now. Refuses any other id.
AvatarData Load(Call& call, std::string_view characterId);

/// Stores an avatar that `Load` gave in this same call.
void Save(Call& call, const AvatarData& avatar);
}
