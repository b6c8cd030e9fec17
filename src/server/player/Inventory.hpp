#pragma once

#include "server/dispatch/Call.hpp"

/// The products and cards that the calling account holds: one instance of each catalogue item at most.
namespace Ferrowind::Server::Inventory
{
/// 0 for a product that is not held.
int Uses(Call& call, std::string_view productId);

/// Adds uses of a product, and returns its instance id.
std::string AddProduct(Call& call, std::string_view productId, int uses = 1);

/// Takes one use; refuses with "you_dont_have_item" when there is none.
void Consume(Call& call, std::string_view productId);

/// Adds a card as the catalogue has it, unless it is held, and returns its instance id.
std::string AddCard(Call& call, std::string_view cardId);

bool HasCard(Call& call, std::string_view cardId);

/// What a family of cards has earned. It is kept on the lowest tier that is held.
struct CardProgress
{
    std::string itemId; ///< That tier.
    int xp = 0;
    int lv = 0;
    int pm = 0;
    CardStatisticData st;
};

/// By the id of any tier. Refuses with "card_not_owned" when none is held.
CardProgress LoadProgress(Call& call, std::string_view cardId);
void SaveProgress(Call& call, const CardProgress& progress);

/// The ids of the held cards, each family's lowest tier first.
std::vector<std::string> CardIds(Call& call);

// What is held, as the game reads it.
Json DescribeCard(Call& call, std::string_view cardId);
Json DescribeCards(Call& call);
ProductData DescribeProduct(Call& call, std::string_view productId);
std::vector<ProductData> DescribeProducts(Call& call);

/// The same as long as the account has the item, and again when it runs out and is bought anew.
std::string InstanceId(const AccountId& account, std::string_view itemId);
std::string InstanceId(const Call& call, std::string_view itemId);
}
