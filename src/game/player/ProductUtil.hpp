#pragma once

#include "engine/ui/Graphics.hpp"
#include "game/core/Value.hpp"
#include "records/rules/ProductRules.hpp"

/// What the screens ask about products and prices. The formulas themselves are in records/rules/ProductRules.hpp.
namespace Ferrowind::ProductUtil
{
/// The catalogue's product with this id, or null.
ProductPtr Find(std::string_view id);

/// In the current language; its id when it has no name there.
std::string GetName(const ProductData& product);

/// The key of its description in the text group "shop"; empty when it has none.
std::string GetItemTokenInfoForShop(const ProductData& product);
/// The title of the dialog that confirms its purchase.
std::string GetItemTitleTokenForShop(const ProductData& product);

/// "Unknown" and -1 for a card without a price.
std::string GetValueToUnlockCard(const CardData& card);
float GetValueToUnlockCardNumber(const CardData& card);

std::string GetValueToMakePremiumCard();
float GetValueToMakePremiumCardNumber();

/// The checks that buy the card's next level.
std::string GetValueToBuyUpgradeCard(const CardData& card);
float GetValueToBuyUpgradeCardNumber(const CardData& card);

/// Prefers the picture whose name ends in `nameAppend`. The callback runs in any case.
void GetProductIcon(const ProductData& product, Ref<Image> icon, Action completeCallback = {},
                    const std::string& nameAppend = {});

/// The tokens that a further avatar costs; all cost the same.
int GetAvatarPrice();

bool DoYouHaveFunds(std::string_view currency, float value);

/// Whether the player holds a use of it.
bool HasInInPlayerInvatory(std::string_view id);
}
