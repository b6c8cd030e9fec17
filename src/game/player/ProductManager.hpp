#pragma once

#include "game/core/Manager.hpp"
#include "records/AvatarData.hpp"
#include "records/CardData.hpp"

namespace Ferrowind
{
/// Holds the three catalogues, which the server hands out at start-up.
class ProductManager : public Manager<ProductManager>
{
public:
    /// Ends once all three are loaded.
    Routine InitializeCR();

    /// Drops all that screens and fights have written into `cardCatalog`.
    void ResetCardCatalog();

    ProductList productCatalog;
    AvatarList avatarCatalog;
    CardList cardCatalog; ///< Its records are shared with their readers, who note flags and levels on them.

private:
    CardList defaultCardCatalog;
};
}
