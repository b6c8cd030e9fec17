#pragma once

#include "game/core/Manager.hpp"
#include "records/CardData.hpp"
#include "records/PlayerData.hpp"
#include "records/ProductData.hpp"

namespace Ferrowind
{
/// Holds the game's copy of the player's wallet and inventory.
class PlayerManager : public Manager<PlayerManager>
{
public:
    void Initialize() {}

    PlayerData playerData;
    CardList cardsInPlayerInventory;
    ProductList productsInPlayerInventory;
};
}
