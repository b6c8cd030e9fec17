#pragma once

#include "records/CardData.hpp"
#include "records/EventData.hpp"
#include "records/JsonFwd.hpp"
#include "records/RankData.hpp"

/// Mirrors what the server has done into the game's copy of the player and of the current avatar. These take no
/// decisions: they trust the reply. Unless said otherwise, a null member changes nothing.
namespace Ferrowind::ContentUtil
{
/// Null empties the slots.
void UpdateUserPackTimer(const Json& json);
void UpdateUserAccomp(const Json& json);
void UpdatePlayerEffects(const Json& json);
void UpdatePlayerAdsToken(const Json& json);

/// Null empties these two.
void UpdateAvatarPack(const Json& json);
void UpdateAvatarPackNumber(const Json& json);
void UpdateRestAvatar(const Json& json);
void UpdateAvatarEffects(const Json& json);
void UpdateXPAvatar(const Json& json);
void UpdateLevelAvatar(const Json& json);
void UpdateAvatarEmotes(const Json& json);
void UpdateAvatarETexts(const Json& json);
void UpdateAvatarEvents(const Json& json);

/// The balance of a currency code; 0 for an unknown one.
int GetBalance(std::string_view currency);

// Each adds a signed amount, or takes a price, and raises `OnUpdateCurrencies`.
void UpdateCurrency(std::string_view currency, int amount);
void UpdateTokenPlayer(int amount);
void UpdateCheckPlayer(int amount);
void UpdatePDDPlayer(int amount);
void UpdateCurrenciesAfterPurchase(std::string_view currency, int price);

/// Spends one use.
void RemoveProductInUserInventory(std::string_view id);
void AddItemInUserInventory(std::string_view productId, int quantity);
/// Product records, each with the player's new total.
void AddRewardItemsInUserInventory(const Json& json);
void AddRewardItemInUserInventory(const Json& json);

/// A card that is held already stays as it is.
void AddCardInUserInventory(const CardPtr& card);
void AddRewardCardsInUserInventory(const Json& json);
void UpdateRewardCardsInUserInventory(const Json& json);

/// All that an opened pack holds.
void ApplyRewards(const Json& rewards);

// A family's progress lies on its lowest held tier. Each returns that card, or null when none is held.
CardPtr UpdateCardInUserInventory(std::string_view displayName, int xp, int level, int premium,
                                  const CardStatisticData& statistic);
CardPtr UpdateCardInUserInventoryLevel(std::string_view displayName, int level);
CardPtr UpdateCardInUserInventoryXPLevelPremium(std::string_view displayName, int level, int xp, int pm);

/// The tag that shows a currency's icon in a rich text.
std::string GetCurrencySprite(std::string_view currency);

/// "Ana" and "br" of "Ana_BR"; the country is empty when there is no suffix.
std::string GetPlayerDisplayName(std::string_view displayName);
std::string GetCountry(std::string_view displayName);

/// An event's ranking in the form of a rank board.
RankData GetRankDataFromEventData(std::string_view avatarId, const EventData& eventData);
}
