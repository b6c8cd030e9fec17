#pragma once

#include "records/CardData.hpp"
#include "records/ProductData.hpp"
#include "records/RuleData.hpp"

namespace Ferrowind
{
/// A product's category, stored as a number in its `pf`. Some are also the shop's tabs.
NAMED_ENUM(ProductFilter, NONE, MONEY, GI_PATCHES, AVATAR, XP, ARSENAL, PACKS, GI, HEAD, ACCESSORIES, RASHGUARDS, BODY,
           VICTORY_ANIM, DEFEAT_ANIM, TEASE_ANIM, IDLE_ANIM, HAIR, UPPER_BODY, SKIN, BELT, BELT_POINT, EMOTES, TEXTS,
           MASKS, BEARD, TATTOOS, HEAD_PHONES, HATS, GLASSES, EARRINGS)

/// The products that code asks for by name.
namespace ProductId
{
inline constexpr const char* xpBoost = "xpboost1";
inline constexpr const char* xpBoost4x = "4xpboost1";
inline constexpr const char* cardXpBoost = "cardxpboost1";
inline constexpr const char* restRecovery = "recuperacaobonus1";
inline constexpr const char* resetSkillPoints = "resetarskps";
inline constexpr const char* resetAvatar = "resetaravatar";
inline constexpr const char* renameAvatar = "trocarnomeavatar";
inline constexpr const char* renamePlayer = "trocarnomeplayer";
inline constexpr const char* premiumCard = "upgradepremiumcard";
inline constexpr const char* noAds = "noads";
}

struct Price
{
    std::string currency;
    int amount = 0;

    bool operator==(const Price&) const = default;
};

struct ProductGoods
{
    std::vector<std::string> items; ///< One entry for each use.
    std::vector<Price> currencies;
};
}

/// What game and server both need to know about products and prices.
namespace Ferrowind::ProductUtil
{
/// The product with this content id, or null.
ProductPtr Find(const ProductList& products, std::string_view id);

ProductFilter GetFilter(const ProductData& product);
/// The name of its filter, such as "PACKS".
std::string GetType(const ProductData& product);

/// Whether an avatar of this gender (0 male, 1 female) may wear it.
bool FitsGender(const ProductData& product, int gender);

/// The pack type in a pack product's id: "packgold" gives "gold".
std::string GetPackType(std::string_view itemId);

/// The code of its first price; empty when that is none of the game's currencies.
std::string GetCurrency(const ProductData& product);
/// The amount of its first price; 0 when it has none.
float GetValueNumber(const ProductData& product);
std::string GetValue(const ProductData& product);

/// What unlocking a card costs: the price of a product with the card's id, or else the card's own.
std::optional<Price> GetUnlockPrice(const ProductList& products, const CardData& card);

/// The checks that buy the experience which the card lacks for its next level; 0 at the last.
float GetValueToBuyUpgradeCardNumber(const RuleData& rules, const CardData& card);

/// What buying a product gives. A bundle gives what its items give, and never itself.
ProductGoods Expand(const ProductList& catalogue, const ProductData& product);
}
