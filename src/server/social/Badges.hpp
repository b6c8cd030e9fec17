#pragma once

#include "server/dispatch/Call.hpp"

/// The badges that accounts have earned.
namespace Ferrowind::Server::Badges
{
/// One more of this badge for the calling account.
BadgeData Grant(Call& call, std::string_view badgeId);

/// Any account's; one that does not exist has none.
PlayerBadges Of(Database& db, const AccountId& account);

/// Shows these ids, slot by slot. One that is not held, or comes a second time, leaves its slot empty.
void Install(Call& call, const std::vector<BadgeData>& slots);
}
