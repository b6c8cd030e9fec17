#pragma once

#include "records/FightReport.hpp"
#include "records/Tutorial.hpp"
#include "server/dispatch/Call.hpp"

/// The lesson fight that an account has opened. A lesson pays only once its fight has been played.
namespace Ferrowind::Server::LessonFights
{
/// In place of any lesson fight that was open. Gives the seed of the fight's chances.
std::uint64_t Open(Call& call, Tutorial lesson);

/// Whether that lesson's fight is open, has lasted long enough, and went as far as the lesson goes when the server
/// plays the reported rounds again; it is then closed.
bool Close(Call& call, Tutorial lesson, const std::vector<PlayedRound>& rounds);
}
