#pragma once

#include "engine/time/Routine.hpp"
#include "records/CardData.hpp"

/// What the player can do to a card. Each checks the level cap and the funds, asks, calls the server behind the busy
/// dialog, says what went wrong, and tells whether the card has changed.
namespace Ferrowind::ArsenalCardActions
{
/// Claims the level that the card's experience has earned.
Task<bool> LevelUp(CardPtr card);
/// Pays for the experience that the next level lacks.
Task<bool> BuyLevel(CardPtr card);
Task<bool> MakePremium(CardPtr card);

/// A family's first tier.
Task<bool> Unlock(CardPtr card);
Task<bool> BuyTier(CardPtr card);

/// Raises `OnSwapCard` when the hand has changed.
Routine Swap(CardPtr leaving, CardPtr coming);
}
