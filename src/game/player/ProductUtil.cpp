/*
 * Answers the screens' questions by handing the managers' catalogues, rules and balances to shared
 * formulas. Nothing is stored between calls, so each answer reflects what the managers hold at
 * that moment, and the catalogues must be loaded first. Prices come as a number and as a text, and
 * both rest on the same lookup.
 */
#include "game/player/ProductUtil.hpp"

#include "base/Numbers.hpp"
#include "base/Strings.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/match/RuleManager.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/PlayerState.hpp"
#include "game/player/ProductManager.hpp"
#include "texts/shop.hpp"

namespace Ferrowind::ProductUtil
{
namespace
{
/// A kind of product, told by a part of its id.
struct ShopKind
{
    std::string_view idPart;
    std::string_view infoName;
    std::optional<TextToken> title;
};

/// The first that fits counts.
const ShopKind shopKinds[] = {{"pontosdesbloq", "pd", Texts::shop::title_currency_pd},
                              {"check", "ck", Texts::shop::title_currency_ck},
                              {"token", "tk", Texts::shop::title_currency_tk},
                              {"recuperacaobonus", "xprecover", Texts::shop::title_xp_info_token_xprecover},
                              {"cardxpboost", "xpboostcards", Texts::shop::title_xp_info_token_cardxoboost},
                              {"4xpboost", "doublexpboost", Texts::shop::title_xp_info_token_doublexpboost},
                              {"xpboost", "xpboost", Texts::shop::title_xp_info_token_xpboost},
                              {"noads", "noads", std::nullopt}};

const ShopKind* KindOf(const ProductData& product)
{
    // The order of the table matters, as the parts overlap: the id "cardxpboost" also contains
    // "xpboost", so the longer parts stand before the bare one.
    const auto kind = std::ranges::find_if(
        shopKinds, [&](const ShopKind& each) { return Strings::Contains(product.content.id, each.idPart); });
    return kind == std::end(shopKinds) ? nullptr : kind;
}

std::optional<Price> UnlockPrice(const CardData& card)
{
    return GetUnlockPrice(ProductManager::Instance()->productCatalog, card);
}
}

ProductPtr Find(std::string_view id)
{
    return Find(ProductManager::Instance()->productCatalog, id);
}

std::string GetName(const ProductData& product)
{
    // The names are looked up by the language in lower case, hence the conversion.
    return product.content.lg.ValueOr(Strings::Lower(LanguageManager::Instance()->Language()), product.content.id);
}

std::string GetItemTokenInfoForShop(const ProductData& product)
{
    const ShopKind* kind = KindOf(product);
    // The id "noads" gives "noads_info_token", for example.
    return kind ? fmt::format("{}_info_token", kind->infoName) : "";
}

std::string GetItemTitleTokenForShop(const ProductData& product)
{
    const ShopKind* kind = KindOf(product);
    // The kind "noads" has an info name but no title, so it ends here together with the unknown
    // kinds and the products without a name.
    if (!kind || !kind->title || product.content.lg.empty())
    {
        return "";
    }
    // Takes the first name in the list, whatever the current language is, and drops its plus sign:
    // "+500" is passed on as "500".
    return (*kind->title)(Strings::Replace(product.content.lg.front().second, "+", ""));
}

std::string GetValueToUnlockCard(const CardData& card)
{
    const std::optional<Price> price = UnlockPrice(card);
    return price ? std::to_string(price->amount) : "Unknown";
}

float GetValueToUnlockCardNumber(const CardData& card)
{
    const std::optional<Price> price = UnlockPrice(card);
    return price ? static_cast<float>(price->amount) : -1;
}

std::string GetValueToMakePremiumCard()
{
    return Numbers::ToText(GetValueToMakePremiumCardNumber());
}

float GetValueToMakePremiumCardNumber()
{
    const ProductPtr product = Find(ProductId::premiumCard);
    // A catalogue without this product gives 0, unlike the -1 of a card without a price.
    return product ? GetValueNumber(*product) : 0;
}

std::string GetValueToBuyUpgradeCard(const CardData& card)
{
    return Numbers::ToText(GetValueToBuyUpgradeCardNumber(card));
}

float GetValueToBuyUpgradeCardNumber(const CardData& card)
{
    return GetValueToBuyUpgradeCardNumber(RuleManager::RulesData(), card);
}

void GetProductIcon(const ProductData& product, Ref<Image> icon, Action completeCallback, const std::string& nameAppend)
{
    // Packs get their picture by type, so `nameAppend` has no effect on them. The callback is
    // moved away here, which is why this branch must return.
    if (Strings::Contains(Strings::Lower(product.itemId), "pack"))
    {
        TextureUtil::LoadPackSprite(Strings::Upper(GetPackType(product.itemId)), icon, std::move(completeCallback));
        return;
    }
    const std::string special = product.itemId + nameAppend;
    // The longer name counts only when such a picture exists. With an empty `nameAppend` both
    // names are equal and the choice makes no difference.
    const std::string& name = TextureUtil::CheckProductIconSpriteExist(special) ? special : product.itemId;
    TextureUtil::LoadProductIconSprite(name, icon, std::move(completeCallback));
}

int GetAvatarPrice()
{
    // The first avatar speaks for all. `at` throws when the list is empty or the avatar has no
    // token price, so this needs a loaded catalogue.
    return static_cast<int>(
        ProductManager::Instance()->avatarCatalog.at(0)->virtualCurrencyPrices.at(CurrencyCode::token));
}

bool DoYouHaveFunds(std::string_view currency, float value)
{
    // An empty code is refused even for a value of 0, which a balance of 0 would otherwise cover.
    return !currency.empty() && value <= static_cast<float>(ContentUtil::GetBalance(currency));
}

bool HasInInPlayerInvatory(std::string_view id)
{
    return PlayerManager::Instance()->Uses(id) > 0;
}
}
