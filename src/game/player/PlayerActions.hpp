#pragma once

#include "engine/time/Routine.hpp"
#include "records/CardData.hpp"
#include "records/Json.hpp"
#include "records/PlayerData.hpp"

/// What the player does with packs, boosts and cards. Each is one server call whose reply is mirrored into
/// `PlayerManager`. After a failure it offers a retry, and gives false, null or nothing when the player gives up. The
/// caller covers it with the busy dialog.
namespace Ferrowind::PlayerActions
{
/// The tokens for one video, and, while advertisements are off, for all that are left in the cycle.
Task<std::optional<int>> UpdateTokenAds();
Task<std::optional<int>> UpdateAllTokenAds();

// These write the timer into the record, which must be one of the player's slots.
Task<bool> StartUnlockPack(PlayerPackPtr pack);
Task<bool> VideoAdsPack(PlayerPackPtr pack);
Task<bool> VideoAllAdsPack(PlayerPackPtr pack);
/// Ends the wait for no more than `price` tokens.
Task<bool> UnlockTokenPack(PlayerPackPtr pack, int price);

// These give the pack's rewards. The first replaces the records of all slots.
Task<Json> UnlockNowPack(PlayerPackPtr pack);
Task<Json> UnlockNowAccomp();

Task<bool> UsePlayerBoostItem();
Task<bool> UsePlayer4XBoostItem();
Task<bool> UsePlayerBoostCardItem();

// These change a held card and its family in the inventory, and give a copy of the card as it is then.
Task<CardPtr> UpdateLevelCard(CardPtr card);
Task<CardPtr> BuyCardUpgradeLevel(CardPtr card);
Task<CardPtr> MakeCardPremium(CardPtr card);
}
