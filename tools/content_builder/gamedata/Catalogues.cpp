/*
 * Expands compact tables into the full lists of avatars and products. The two catalogue functions
 * read their TOML through ReadRecord, then loop over the rows and build one shared record per
 * result. Products come by three routes: MakeProduct for ordinary goods, MakeEmote, which adjusts
 * a row and hands it to MakeProduct, and MakeCosmetic, which combines a set with one of its ids.
 * All three rely on NewProduct for the fields they share. The order of rows and loops is the order
 * of the resulting lists.
 */
#include "content_builder/gamedata/Catalogues.hpp"

#include "content_builder/gamedata/SourceRecords.hpp"
#include "records/rules/ProductRules.hpp"

namespace Ferrowind::Builder
{
namespace
{
/// In the order of the numbers that a product's `gd` gives them, from 1.
NAMED_ENUM(Wearer, male, female, anyone)

struct BodySource
{
    // Becomes part of the avatar's id, so two bodies with one letter would yield the same ids.
    std::string letter;
    int technique = 0;
    int energy = 0;
    int strength = 0;
    int flexibility = 0;
    int resistance = 0;

    JSON_FIELDS(letter, technique, energy, strength, flexibility, resistance)
};

struct AvatarsSource
{
    int skins = 0;
    int tokens = 0;
    std::vector<BodySource> bodies;

    JSON_FIELDS(skins, tokens, bodies)
};

struct ProductSource
{
    std::string id;
    ProductFilter filter{};
    bool shop = false;
    bool highlight = false;
    Prices price;
    Prices gives;
    OrderedMap<std::string, int> items;
    // English first, then Portuguese. Without it MakeProduct names the product by its amount.
    std::optional<std::array<std::string, 2>> name;

    JSON_FIELDS(id, filter, shop, highlight, price, gives, items, name)
};

struct ProductsSource
{
    std::vector<ProductSource> products;
    std::vector<ProductSource> emotes;

    JSON_FIELDS(products, emotes)
};

struct CosmeticSet
{
    ProductFilter filter{};
    std::string group;
    Wearer gender = Wearer::anyone;
    bool hidesBelt = false;
    float price = 0;
    std::vector<std::string> ids;

    JSON_FIELDS(filter, group, gender, hidesBelt, price, ids)
};

struct CosmeticsSource
{
    std::vector<CosmeticSet> sets;

    JSON_FIELDS(sets)
};

// `gender` is 0 or 1 here and picks a letter from "mf", while a product's `gd` counts from 1.
// Gender 1, body letter "b" and skin 3 give the id "a_f_b_3". `bodyNumber` must be an index into
// the bodies; it is stored as `tp`, so reordering the bodies in avatars.toml changes the data of
// existing ids.
AvatarPtr MakeAvatar(const AvatarsSource& source, int gender, int bodyNumber, int skin)
{
    const BodySource& body = source.bodies[bodyNumber];
    auto avatar = std::make_shared<AvatarData>();
    avatar->itemId = fmt::format("a_{}_{}_{}", "mf"[gender], body.letter, skin);
    avatar->itemClass = "Avatar";
    avatar->catalogVersion = "Avatars";
    avatar->virtualCurrencyPrices[CurrencyCode::token] = source.tokens;

    AvatarContentData& content = avatar->content;
    content.id = avatar->itemId;
    content.lv = 1;
    content.gd = gender;
    content.tp = bodyNumber;
    content.at = {body.technique, body.energy, body.strength, body.flexibility, body.resistance};
    content.prices[CurrencyCode::token] = static_cast<float>(source.tokens);
    return avatar;
}

ProductPtr NewProduct(const std::string& id, ProductFilter filter, const Prices& price, Wearer wearer)
{
    auto product = std::make_shared<ProductData>();
    product->itemId = id;
    product->catalogVersion = "Products";
    product->content.id = id;
    product->content.at.pf = static_cast<int>(filter);
    // The enum counts from 0 and `gd` from 1: male gives "1", female "2" and anyone "3".
    product->content.at.gd = std::to_string(static_cast<int>(wearer) + 1);
    product->content.prices = price;
    for (const auto& [currency, amount] : price)
    {
        // The fraction is cut off: 4.99 stays 4.99 in the content, but becomes 4 here.
        product->virtualCurrencyPrices[currency] = static_cast<int>(amount);
    }
    return product;
}

ProductPtr MakeProduct(const ProductSource& source, Wearer wearer = Wearer::anyone)
{
    ProductPtr product = NewProduct(source.id, source.filter, source.price, wearer);
    ProductContentData& content = product->content;
    content.at.ps = source.shop;
    content.hg = source.highlight ? 1 : 0;

    int amount = 1;
    // Currencies win over items when a row has both, and only the first currency sets the amount.
    if (!source.gives.empty())
    {
        content.at.pt = "Currency";
        content.bundle.emplace().currencies = source.gives;
        amount = static_cast<int>(source.gives.front().second);
    }
    else if (!source.items.empty())
    {
        std::vector<std::string>& items = content.bundle.emplace().items;
        for (const auto& [item, count] : source.items)
        {
            // Two of x and one of y become x, x, y, which makes the amount 3.
            items.insert(items.end(), count, item);
        }
        amount = static_cast<int>(items.size());
    }

    const std::string amountName = fmt::format("+{}", amount);
    const auto [english, portuguese] = source.name.value_or(std::array{amountName, amountName});
    content.lg = {{"en_us", english}, {"pt_br", portuguese}};
    // 500 of a currency shows as "+500", three items as "x3", and a product with neither as "x1".
    product->displayName = source.gives.empty() ? fmt::format("x{}", amount) : amountName;
    return product;
}

// Takes the row by value, because the caller uses the same row for both wearers. The id "7" gives
// "em7" and "ef7". Filter, shop and price are overwritten, whatever the file says.
ProductPtr MakeEmote(ProductSource source, Wearer wearer)
{
    source.id = (wearer == Wearer::male ? "em" : "ef") + source.id;
    source.filter = ProductFilter::EMOTES;
    source.shop = true;
    source.price = {{CurrencyCode::check, 0.0f}};
    return MakeProduct(source, wearer);
}

ProductPtr MakeCosmetic(const CosmeticSet& set, const std::string& id)
{
    ProductPtr product = NewProduct(id, set.filter, {{CurrencyCode::check, set.price}}, set.gender);
    ProductAttributeData& at = product->content.at;
    at.gp = set.group;
    at.rb = set.hidesBelt;
    at.ms = id;
    at.pm = id;
    at.tn = id;
    at.ti = "Tiling X=1 Y=1";
    return product;
}
}

AvatarList MakeAvatarCatalogue(const std::filesystem::path& folder)
{
    const auto source = ReadRecord<AvatarsSource>(folder / "avatars.toml");
    AvatarList avatars;
    for (const int gender : {0, 1})
    {
        for (int body = 0; body < std::ssize(source.bodies); ++body)
        {
            // Skins count from 1. With 3 bodies and 4 skins there are 2 * 3 * 4 = 24 avatars.
            for (int skin = 1; skin <= source.skins; ++skin)
            {
                avatars.push_back(MakeAvatar(source, gender, body, skin));
            }
        }
    }
    return avatars;
}

ProductList MakeProductCatalogue(const std::filesystem::path& folder)
{
    const auto sold = ReadRecord<ProductsSource>(folder / "products.toml");
    ProductList products;
    for (const ProductSource& source : sold.products)
    {
        products.push_back(MakeProduct(source));
    }
    for (const Wearer wearer : {Wearer::male, Wearer::female})
    {
        for (const ProductSource& source : sold.emotes)
        {
            products.push_back(MakeEmote(source, wearer));
        }
    }
    // The loop binds to a member of the returned record, which keeps the whole temporary alive
    // until the loop ends.
    for (const CosmeticSet& set : ReadRecord<CosmeticsSource>(folder / "cosmetics.toml").sets)
    {
        for (const std::string& id : set.ids)
        {
            products.push_back(MakeCosmetic(set, id));
        }
    }
    return products;
}
}
