#pragma once

#include "engine/time/Routine.hpp"
#include "records/CardData.hpp"
#include "records/ProductData.hpp"

/// Buying with the game's currencies. Each shows its own failures; the caller covers it with the busy dialog. What was
/// paid for reaches the inventory even when the caller is gone by then.
namespace Ferrowind::Purchases
{
enum class BuySituations
{
    INSUFICIENT_FUNDS,
    ERROR,
    ITEM_BOUGHT
};

/// Whether the player can pay. If not, it sounds and says so.
bool RequireFunds(std::string_view currency, int price);

/// The shop's whole path: tests the funds, buys, and then opens a pack or switches the advertisements off.
Task<BuySituations> BuyFromShop(ProductPtr product);

/// Just the purchase, for a screen that uses the item at once.
Task<bool> BuyProduct(std::string productId);

/// Gives the card as it now lies in the inventory; null when that failed.
Task<CardPtr> BuyCard(std::string cardId);
}
