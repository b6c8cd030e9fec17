#pragma once

#include "fight/rules/AttributeFlush.hpp"
#include "fight/rules/MatchTables.hpp"
#include "game/match/MatchConstants.hpp"
#include "game/match/cards/CardVerification.hpp"

/// The rules of a fight, applied to the loaded rules and to the fight that is running.
namespace Ferrowind::MatchUtil
{
MatchTables Tables();

/// The deck's hand for a situation and position, with fresh uses.
CardList GetCardsInHand(const CardList& cards, Situation situation, Position position);

/// Whether the card that a side has just played leaves its deck.
bool VerifyDestroyCard(const CardData& card, bool isLocal);

// What the current round gave a side.

/// 1 for a penalty for playing no card.
int GetPenaltySkiped(bool isLocal);
/// 1 for a penalty for stalling.
int GetPenaltyDefense(bool isLocal);
/// What its penalty gave the other side.
int GetPenaltyAdvantages(bool isLocal);
int GetPenaltyPoints(bool isLocal);
/// What it won by play, without what the other side's penalty gave it.
int GetAdvantages(bool isLocal);
int GetPoints(bool isLocal);

/// A named and dressed opponent from `minLevel` up to but not including `maxLevel`. A body of -1 stands for any.
/// With `limitedLevel`, white belts and the rest are kept apart.
AvatarPtr CreateAvatarRandom(int minLevel, int maxLevel, int biotype, bool limitedLevel);
/// The partner of the first two sparring fights.

/// What the player is called in a fight.
std::string PlayerName();

/// A lower-case country code: the player's own when it is known, else one drawn by lot.
std::string Country(bool isLocal);

/// Evens `localAvatar` out against a much weaker beginner.
AttributeFlush CapAvatar(AvatarData& localAvatar, const AvatarData& remoteAvatar);
}
