#pragma once

#include "server/dispatch/Call.hpp"

/// How avatars rise. At the top level, experience fills packs instead.
namespace Ferrowind::Server::Experience
{
/// Adds experience and the levels that it reaches. Returns the number of boosts that those levels brought, which are
/// in the inventory already; the avatar is still to be saved.
int Grant(Call& call, AvatarContentData& avatar, int xp);

/// Where the avatar's bar stands, and how much the whole of that bar holds.
int Progress(const AvatarContentData& avatar);
int BarWidth(const RuleData& rules, const AvatarContentData& avatar);

/// The top-level pack that the avatar's count of packs has reached, with this much in it.
AvatarPackData NextPack(const RuleData& rules, const AvatarContentData& avatar, int current);
}
