#pragma once

#include "server/dispatch/Call.hpp"

/// The avatars' scores in the running season.
namespace Ferrowind::Server::Standings
{
int Score(Call& call, std::string_view characterId);

/// Adds to a score, or takes from it as far as there is any. Returns the change.
int AddScore(Call& call, std::string_view characterId, int amount);
}
