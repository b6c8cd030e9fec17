#pragma once

#include "records/Season.hpp"
#include "server/dispatch/Call.hpp"
#include "server/ranks/Tally.hpp"

/// The avatars' scores and places, season by season. Only the running season is ever written, so one closes by the
/// clock alone.
namespace Ferrowind::Server::Standings
{
int Score(Call& call, std::string_view characterId);

/// Adds to a score, or takes from it as far as there is any. Returns the change.
int AddScore(Call& call, std::string_view characterId, int amount);

/// Enters a settled fight. It also moves the avatar to the board of the belt that it now wears, by its level, which
/// is read from the avatar unless the caller knows it.
void CountFight(Call& call, std::string_view characterId, const FightReport& report, int points,
                std::optional<int> level = std::nullopt);

/// An index into `Boards::belts`; nothing for the board of all avatars.
using Belt = std::optional<int>;

/// Pages count from 1.
std::vector<RankAvatarData> Page(Database& db, Season season, Belt belt, int page);

/// Nothing when the avatar is not on that board.
std::optional<RankAvatarData> RowOf(Database& db, Season season, Belt belt, std::string_view characterId);

/// The finished seasons in which an avatar of the calling account is ranked.
std::vector<Season> FinishedSeasons(Call& call);

/// A row with the present names, level and flag of the avatar and its player.
RankAvatarData Describe(Database& db, std::string_view characterId, const Tally& tally, int rank);
}
