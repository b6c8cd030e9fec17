#pragma once

#include "fight/MatchManagerModel.hpp"
#include "fight/rules/MatchTables.hpp"

/// What another player's game says is checked here before the fight acts on it.
namespace Ferrowind::PeerMessages
{
/// The message of a phase. Throws `JsonError`, with what is wrong, for one that is malformed, refused, or not in the
/// name of its sender.
MatchManagerSyncModel Read(const MatchTables& tables, int code, std::string_view content, std::string_view senderId);

/// Gives each card the catalogue's attributes and rows. False unless they are all whole cards of that hand.
bool ResolveHand(const MatchTables& tables, const CardList& hand, Situation situation, Position position);
}
