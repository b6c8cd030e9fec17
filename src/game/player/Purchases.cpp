/*
 * Turns a purchase into a server call and, once that succeeds, books the price and the goods into
 * the local player. BuyFromShop tests the funds, goes through BuyProduct and then opens what was
 * bought; BuyProduct and BuyCard leave the test of the funds to their caller. Products are
 * delivered after a delay by a routine of their own, while a card enters the inventory as soon as
 * its receipt is handled.
 */
#include "game/player/Purchases.hpp"

#include "base/Numbers.hpp"
#include "base/Strings.hpp"
#include "game/backend/ServerCall.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "game/packs/PackItems.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/PlayerState.hpp"
#include "game/player/ProductManager.hpp"
#include "game/player/ProductUtil.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"
#include "game/popups/Popups.hpp"
#include "texts/common.hpp"
#include "texts/product.hpp"

namespace Ferrowind::Purchases
{
namespace
{
/// The price leaves the wallet at once, and the goods arrive this much later.
constexpr double deliverySeconds = 4;

int PriceOf(const ProductData& product)
{
    return static_cast<int>(ProductUtil::GetValueNumber(product));
}

void ReportPurchase(const ProductData& product)
{
    // The amount is read from the name in the current language: "+1 000" becomes "1000" and is
    // reported as 1000, while a name that is no number counts as 1.
    const std::string amount = Strings::Replace(Strings::Replace(ProductUtil::GetName(product), "+", ""), " ", "");
    Analytics::CallAction("InAppPurchaseAction", {{"purchaseId", product.content.id},
                                                  {"purchaseType", ProductUtil::GetType(product)},
                                                  {"purchaseAmount", Numbers::ParseInteger(amount).value_or(1)},
                                                  {"purchasePrice", PriceOf(product)},
                                                  {"purchaseCurrency", ProductUtil::GetCurrency(product)}});
    if (const auto& bundle = product.content.bundle; bundle && !bundle->currencies.empty())
    {
        // Only the first currency of the bundle is reported as gained, though the delivery books
        // all that the product expands to.
        const auto& [currency, gained] = *bundle->currencies.begin();
        EventUtil::Analytics::OnPurchasedCurrency.Raise(currency, static_cast<int>(gained), "bought");
    }
}

Routine DeliverCR(ProductPtr product)
{
    co_await RealSeconds(deliverySeconds);
    const ProductGoods goods = ProductUtil::Expand(ProductManager::Instance()->productCatalog, *product);
    // Each entry adds one use, so an id that is listed twice gives two.
    for (const std::string& id : goods.items)
        ContentUtil::AddItemInUserInventory(id, 1);
    for (const auto& [currency, amount] : goods.currencies)
        ContentUtil::UpdateCurrency(currency, amount);
}

Routine SwitchAdsOff()
{
    // Ends when the update succeeds or the player declines another try. The purchase stands in
    // both cases, so BuyFromShop still answers ITEM_BOUGHT.
    while (!co_await PlayerManager::Instance()->UpdateNoAds())
        if (!co_await Popups::Retry(Texts::common::noad_error_token()))
            break;
}

Routine OpenBundle(ProductPtr product)
{
    // The product must have a bundle, which BuyFromShop tests before it calls this, since the next
    // line dereferences it.
    PlayerManager::Instance()->UpdateUserBundle(product->itemId);
    const std::vector<std::string>& items = product->content.bundle->items;
    // Only the first item with "pack" in its id is opened; further packs in the same bundle are
    // left unopened here.
    const auto pack = std::ranges::find_if(items, [](const std::string& id) { return Strings::Contains(id, "pack"); });
    if (pack != items.end())
        co_await PlayerManager::Instance()->OpenBoughtPack(*pack);
}
}

// With a balance of 50, a price of 50 passes and one of 51 does not. A price of 0 passes even with
// an empty wallet.
bool RequireFunds(std::string_view currency, int price)
{
    // A price of -1 stands for none: nothing is for sale.
    if (price >= 0 && ContentUtil::GetBalance(currency) >= price)
        return true;
    // Any currency other than token and check gets the PDD text.
    const TextToken message = currency == CurrencyCode::token   ? Texts::common::no_token_buy_token
                              : currency == CurrencyCode::check ? Texts::common::no_check_buy_token
                                                                : Texts::common::no_pdd_buy_token;
    PlayEffect(Sound::ArsenalInsuficientFunds);
    Popups::ShowError(message(PackUtil::AmountText(PackUtil::CurrencyItem(currency), price)));
    return false;
}

Task<BuySituations> BuyFromShop(ProductPtr product)
{
    // The player has already been told when this fails, so the caller needs no message of its own
    // for it.
    if (!RequireFunds(ProductUtil::GetCurrency(*product), PriceOf(*product)))
        co_return BuySituations::INSUFICIENT_FUNDS;
    if (!co_await BuyProduct(product->content.id))
        co_return BuySituations::ERROR;

    PlayEffect(Sound::AvatarBuy);
    // The first case that fits counts. BuyProduct has waited for the delivery by now, so the goods
    // are in the inventory before anything is opened.
    if (ProductUtil::GetFilter(*product) == ProductFilter::PACKS)
        co_await PlayerManager::Instance()->OpenBoughtPack(product->content.id);
    else if (product->content.id == ProductId::noAds)
        co_await SwitchAdsOff();
    else if (product->content.bundle && !product->content.bundle->items.empty())
        co_await OpenBundle(product);
    co_return BuySituations::ITEM_BOUGHT;
}

Task<bool> BuyProduct(std::string productId)
{
    const ProductPtr product = ProductUtil::Find(productId);
    if (!product)
    {
        co_await Popups::Error(Texts::product::buy_product_fail_token());
        co_return false;
    }

    const std::string currency = ProductUtil::GetCurrency(*product);
    const Json order{{"CatalogVersion", "Products"},
                     {"ItemId", productId},
                     {"VirtualCurrency", currency},
                     {"Price", PriceOf(*product)}};
    // Carries the delivery's handle out of the callback, whose copy resolves this same future.
    Future<RoutineHandle> delivery;
    if (!co_await ServerCall("PurchaseItem", order)
             .RetrySilently("PurchaseItem")
             .TellRefusal(Texts::product::buy_product_fail_token)
             .OrTell(Texts::product::buy_product_fail_token)
             .Apply([=](const Json&) {
                 ReportPurchase(*product);
                 ContentUtil::UpdateCurrenciesAfterPurchase(currency, PriceOf(*product));
                 // Spawned as a routine of its own, so that the goods still arrive when the screen
                 // that bought them is closed during the delay.
                 delivery.Resolve(Spawn(DeliverCR(product)));
             }))
        co_return false;
    // The inner wait yields the handle, and the outer one lasts until the goods are booked;
    // without it a caller could reach for an item that the inventory still lacks. A failed call
    // must return before this point, as nothing would have resolved the future.
    co_await co_await delivery;
    co_return true;
}

Task<CardPtr> BuyCard(std::string cardId)
{
    // The id must belong to a known card, because the callback copies this record.
    const CardPtr listed = CardUtil::Find(cardId);
    co_await ServerCall("buyCard", {{"ItemId", cardId}})
        .RetrySilently("buyCard")
        .TellRefusal(Texts::product::buy_product_fail_token)
        .OrTell(Texts::product::buy_product_fail_token)
        .Apply([listed](const Json& result) {
            const Json& receipt = JsonAt(result, "card");
            // The instance id goes on a copy, since the record found above is shared with other
            // readers and must not turn into the player's own card.
            const CardPtr card = CardUtil::Clone(*listed);
            card->itemInstanceId = JsonGet<std::string>(receipt, "ItemInstanceId");
            ContentUtil::AddCardInUserInventory(card);
            // Currency and price come from the receipt, so the wallet follows what the server
            // charged and not a locally known price.
            ContentUtil::UpdateCurrenciesAfterPurchase(JsonGet<std::string>(receipt, "unit"),
                                                       JsonGet<int>(receipt, "price"));
        });
    // Asks the inventory instead of handing out the clone, as a card that was held before keeps
    // its own record there.
    co_return CardUtil::Find(PlayerManager::Instance()->CardsInPlayerInventory(), cardId);
}
}
