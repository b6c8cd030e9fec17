#pragma once

#include "records/AvatarData.hpp"
#include "records/CardData.hpp"

/// Completes cards from the catalogue, and sets the flags that the card screens show, for the current avatar.
namespace Ferrowind::MatchUtil
{
/// Gives a bare card the catalogue's attributes and rows, and its family's progress. Throws for an unknown id.
CardData& GetCardToUseInMatch(CardData& card);
CardList GetCardsToUseInMatch(CardList cards);

/// All four of the next.
void VerifyUpgradeInHandTierAndInvalidCards(const CardList& cards);
void VerifyUpgradeInHandTierAndInvalidCard(CardData& card);

/// Sets `hand`.
void VerifyCardInHand(CardData& card);
/// Sets `upgrade`.
void VerifyUpgradeCard(CardData& card);
/// Sets `invalid`, and `tierUnlockble` on the catalogue's card of the tier after the highest owned.
void VerifyInvalidCard(CardData& card);
/// Sets `tierUpgrade` throughout the card's family in the catalogue.
void VerifyTier(const CardData& card);

/// Whether the avatar and the card's family reach all that this tier asks for.
bool IsValidToUnlockble(CardData& card, const AvatarData& avatar);
}
