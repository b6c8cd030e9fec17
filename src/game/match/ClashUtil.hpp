#pragma once

#include "engine/time/Routine.hpp"
#include "records/rules/ClashFormulas.hpp"

/// A clash's numbers as card faces and the fight screen show them. The formulas are in records/rules/ClashFormulas.hpp.
namespace Ferrowind::ClashUtil
{
/// Caps the card in place for two avatars. Without the first it does nothing.
CardData& ClashCardLevelCaped(CardData& card, const AvatarPtr& localAvatar, const AvatarPtr& remoteAvatar);

/// The bonus of the card's level, which it caps first unless `alreadyCapped` finds a cap on it.
float LVLCalcule(CardData& card, const AvatarPtr& localAvatar, const AvatarPtr& remoteAvatar, bool alreadyCapped);

/// The build on a card's face. Outside a fight, pass the player's avatar twice.
float CardAndBuild(CardData& card, const AvatarPtr& localAvatar, const AvatarPtr& remoteAvatar, bool alreadyCapped);

/// "-12.5%"
std::string FatiqueToDisplay(float energyFactory);
/// "+40%", or "+0%" without a bonus.
std::string ClashBonusToDisplay(float clashBonus);

/// The signals by which the referee gives these points: 6 is "2" and then "4".
std::vector<std::string> GetPoints(int points);

/// Counts a build from `start` to `end`, ever faster, calls `updateComplete`, and ends a second later.
Routine CardBuildLerpBetweenValues(float start, float end, std::function<void(float)> update,
                                   std::function<void()> updateComplete = {});
}
