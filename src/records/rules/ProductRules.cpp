/*
 * Finds products by id and works out what they cost and what they give. Prices are read from a
 * product's first entry alone, which `GetUnlockPrice` relies on before it falls back to the card's
 * own prices. `Expand` uses `Find` to flatten bundles, nested ones included, into plain items and
 * currencies.
 */
#include "records/rules/ProductRules.hpp"

#include "base/Numbers.hpp"
#include "base/Strings.hpp"

namespace Ferrowind::ProductUtil
{
namespace
{
/// In the order in which a card's prices are tried.
constexpr std::array<std::string_view, 3> currencies = {CurrencyCode::pdd, CurrencyCode::token, CurrencyCode::check};
}

ProductPtr Find(const ProductList& products, std::string_view id)
{
    const auto found = std::ranges::find_if(products, [&](const ProductPtr& each) { return each->content.id == id; });
    return found == products.end() ? nullptr : *found;
}

ProductFilter GetFilter(const ProductData& product)
{
    return static_cast<ProductFilter>(product.content.at.pf);
}

std::string GetType(const ProductData& product)
{
    return std::string(EnumName(GetFilter(product)));
}

bool FitsGender(const ProductData& product, int gender)
{
    // `gd` is text: "3" fits both genders, while "1" fits gender 0 and "2" gender 1.
    return product.content.at.gd == "3" || product.content.at.gd == std::to_string(gender + 1);
}

std::string GetPackType(std::string_view itemId)
{
    // Lowered first, so that "PackGold" also loses its prefix.
    return Strings::Replace(Strings::Lower(itemId), "pack", "");
}

std::string GetCurrency(const ProductData& product)
{
    const Prices& prices = product.content.prices;
    // A known currency further down the list does not count.
    return !prices.empty() && std::ranges::count(currencies, prices.front().first) > 0 ? prices.front().first : "";
}

float GetValueNumber(const ProductData& product)
{
    return product.content.prices.empty() ? 0 : product.content.prices.front().second;
}

std::string GetValue(const ProductData& product)
{
    return Numbers::ToText(GetValueNumber(product));
}

std::optional<Price> GetUnlockPrice(const ProductList& products, const CardData& card)
{
    // A matching product wins even when it has no price; the result is then an empty currency and
    // 0. Fractions of the amount are cut off.
    if (const ProductPtr product = Find(products, card.itemId))
    {
        return Price{GetCurrency(*product), static_cast<int>(GetValueNumber(*product))};
    }
    for (const std::string_view currency : currencies)
    {
        if (const int* amount = card.virtualCurrencyPrices.Find(currency))
        {
            return Price{std::string(currency), *amount};
        }
    }
    return std::nullopt;
}

float GetValueToBuyUpgradeCardNumber(const RuleData& rules, const CardData& card)
{
    const auto& steps = rules.progressionRules->cardProgression;
    // Steps must ascend by `xp`. A card below the first step also gets 0, as there is no earlier
    // step to measure from.
    const auto next = std::ranges::find_if(steps, [&](const auto& step) { return step.xp > card.content.xp; });
    if (next == steps.end() || next == steps.begin())
    {
        return 0;
    }
    const float lacking = static_cast<float>(next->xp - card.content.xp);
    const float width = static_cast<float>(next->xp - std::prev(next)->xp);
    // The price is the share of the level still lacking. Between steps at 100 and 300 with `ck`
    // 10, a card at 200 lacks 100 of 200 and costs 5.
    return static_cast<float>(Numbers::Round(lacking / width * static_cast<float>(next->ck)));
}

ProductGoods Expand(const ProductList& catalogue, const ProductData& product)
{
    const auto& bundle = product.content.bundle;
    if (!bundle)
        return {.items = {product.content.id}};

    ProductGoods goods;
    for (const auto& [currency, amount] : bundle->currencies)
        goods.currencies.push_back({currency, static_cast<int>(amount)});
    // An id listed twice gives its goods twice, and one that the catalogue lacks gives nothing.
    // The recursion needs a catalogue in which no bundle contains itself, directly or through
    // another.
    for (const std::string& id : bundle->items)
    {
        const ProductPtr item = Find(catalogue, id);
        const ProductGoods inner = item ? Expand(catalogue, *item) : ProductGoods();
        goods.items.insert(goods.items.end(), inner.items.begin(), inner.items.end());
        goods.currencies.insert(goods.currencies.end(), inner.currencies.begin(), inner.currencies.end());
    }
    return goods;
}
}
