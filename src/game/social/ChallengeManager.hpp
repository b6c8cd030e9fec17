#pragma once

#include "records/EventData.hpp"

#include <string>

/// Starts every kind of fight that begins in the lobby.
namespace Ferrowind::ChallengeManager
{
/// How long a friend's challenge stays open: the challenger's game waits this long for the friend's to come.
inline constexpr float challengeSeconds = 60;

/// Whether the current avatar may use all the cards in its hands. If not, the player is told.
bool CheckHands();

/// The same, after asking whether online play is unlocked.
bool CheckCanFightOnline();

void PVPAction();
void PVEAction();
void PVLAction();
void PVAAction(EventPtr data);

/// `avatarId` is the challenged avatar, and `owner` is true for the challenger.
void PVFAction(std::string roomId, std::string playerId, std::string avatarId, bool owner);

void PVFRefuseAction(const std::string& playerId);
void PVFCancelAction(const std::string& playerId);
}
