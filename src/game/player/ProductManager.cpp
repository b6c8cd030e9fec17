/*
 * Fetches the catalogues one after another and fills the public card list with clones of a private
 * one, so that a reset gets back the records as the server sent them.
 */
#include "game/player/ProductManager.hpp"

#include "game/backend/ServerCall.hpp"
#include "records/rules/CardRules.hpp"
#include "texts/product.hpp"

namespace Ferrowind
{
namespace
{
template <class List>
Task<List> GetCatalog(const char* function, TextToken failure)
{
    const auto catalogue = std::make_shared<List>();
    co_await ServerCall(function).OrQuit(failure).Check([catalogue](const Json& result) {
        *catalogue = FromJson<List>(result);
        // An empty list counts as a failure too, just like a call that went wrong.
        return !catalogue->empty();
    });
    co_return std::move(*catalogue);
}
}

Routine ProductManager::InitializeCR()
{
    productCatalog = co_await GetCatalog<ProductList>("getProductCatalog", Texts::product::get_products_fail_token);
    avatarCatalog = co_await GetCatalog<AvatarList>("getAvatarCatalog", Texts::product::get_avatars_to_buy_fail_token);
    defaultCardCatalog = co_await GetCatalog<CardList>("getCardCatalog", Texts::product::get_cards_to_buy_fail_token);
    ResetCardCatalog();
}

void ProductManager::ResetCardCatalog()
{
    cardCatalog = CardUtil::Clone(defaultCardCatalog);
}
}
