#pragma once

#include "engine/time/Routine.hpp"
#include "records/CardData.hpp"

namespace Ferrowind::CardUpload
{
/// Tells the server which card the player used this round; null for none. After a failure it tries again a few times,
/// and the card still counts once. False when it has given up.
Task<bool> UpdateCardInMatch(CardPtr card);
}
