/*
 * Keeps each account's products and cards in two tables keyed by account and item, so that
 * granting an item again meets the row already there. Products count uses, while cards carry
 * experience, level and statistics. Grants look the item up in the catalogue before they write,
 * and the describing functions combine stored rows with derived instance ids. Card progress is
 * read by family but saved to one exact row, so a load has to come before a save.
 */
#include "server/player/Inventory.hpp"

#include "records/rules/CardRules.hpp"
#include "server/accounts/Accounts.hpp"
#include "server/store/Schema.hpp"

namespace Ferrowind::Server::Inventory
{
namespace
{
// The `ON CONFLICT` clauses below rely on these primary keys. A product's `uses` may fall to 0 and
// its row stays, so a row alone does not mean that the product is held.
const RegisterSchema schema("inventory", {R"(
    CREATE TABLE products (
        account_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        item_id TEXT NOT NULL,
        instance_id TEXT NOT NULL,
        uses INTEGER NOT NULL CHECK (uses >= 0),
        PRIMARY KEY (account_id, item_id)) STRICT, WITHOUT ROWID;
    CREATE TABLE cards (
        account_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        item_id TEXT NOT NULL,
        instance_id TEXT NOT NULL,
        level INTEGER NOT NULL CHECK (level >= 1),
        xp INTEGER NOT NULL DEFAULT 0 CHECK (xp >= 0),
        premium INTEGER NOT NULL,
        statistics TEXT NOT NULL DEFAULT '{}',
        PRIMARY KEY (account_id, item_id)) STRICT, WITHOUT ROWID)"});

// Uses the same functions as later grants, so a starter id that the catalogue lacks is refused as
// "unknown_item".
const OnAccountCreated starterItems([](Call& call) {
    for (const std::string& cardId : call.data.starter.cards)
        AddCard(call, cardId);
    for (const std::string& productId : call.data.starter.products)
        AddProduct(call, productId);
});

using CardRow = std::tuple<std::string, int, int, int, CardStatisticData>;

// The bindings follow the column order of the SELECTs that fill `CardRow`. `xp` and `level` are
// both integers, so swapping them in one place would still compile.
Json Describe(const Call& call, const CardRow& row)
{
    const auto& [id, xp, level, premium, statistics] = row;
    return {{"itemId", id},
            {"displayName", std::to_string(CardUtil::GetNumber(id))},
            {"itemInstanceId", InstanceId(call, id)},
            {"content", {{"id", id}, {"xp", xp}, {"lv", level}, {"pm", premium}, {"st", statistics}}}};
}
}

std::string InstanceId(const AccountId& account, std::string_view itemId)
{
    // Built from the arguments alone, without reading a row: account "a1" and item "c7" give
    // "a1-c7".
    return account + "-" + std::string(itemId);
}

std::string InstanceId(const Call& call, std::string_view itemId)
{
    return InstanceId(call.account, itemId);
}

int Uses(Call& call, std::string_view productId)
{
    return call.db.One<int>("SELECT uses FROM products WHERE account_id = ? AND item_id = ?", call.account, productId)
        .value_or(0);
}

std::string AddProduct(Call& call, std::string_view productId, int uses)
{
    Require(call.data.FindProduct(productId) != nullptr, "unknown_item");
    std::string instanceId = InstanceId(call, productId);
    // An existing row gains the new uses: 2 left and 3 added make 5. A product used up to 0 takes
    // the same path, as its row is still there.
    call.db.Run("INSERT INTO products VALUES (?, ?, ?, ?) ON CONFLICT DO UPDATE SET uses = uses + excluded.uses",
                call.account, productId, instanceId, uses);
    return instanceId;
}

void Consume(Call& call, std::string_view productId)
{
    // The test for `uses > 0` is part of the update, so checking and taking are one step. The
    // primary key allows one matching row at most, and a count of 0 means either no row or none
    // left.
    const int taken =
        call.db.Changed("UPDATE products SET uses = uses - 1 WHERE account_id = ? AND item_id = ? AND uses > 0",
                        call.account, productId);
    Require(taken == 1, "you_dont_have_item");
}

std::string AddCard(Call& call, std::string_view cardId)
{
    const auto card = call.data.FindCard(cardId);
    Require(card != nullptr, "unknown_item");
    std::string instanceId = InstanceId(call, cardId);
    // A card already held keeps its level, premium and experience, because a conflict changes
    // nothing. A new row gets `xp` and `statistics` from the column defaults.
    call.db.Run("INSERT INTO cards (account_id, item_id, instance_id, level, premium) VALUES (?, ?, ?, ?, ?) "
                "ON CONFLICT DO NOTHING",
                call.account, cardId, instanceId, card->content.lv, card->content.pm);
    return instanceId;
}

bool HasCard(Call& call, std::string_view cardId)
{
    return call.db.Exists("SELECT 1 FROM cards WHERE account_id = ? AND item_id = ?", call.account, cardId);
}

CardProgress LoadProgress(Call& call, std::string_view cardId)
{
    const int number = CardUtil::GetNumber(cardId);
    // The range covers the tiers of this card's number, both ends included, and the order picks
    // the lowest one held.
    const auto row = call.db.One<CardRow>(
        "SELECT item_id, xp, level, premium, statistics FROM cards WHERE account_id = ? AND item_id BETWEEN ? AND ? "
        "ORDER BY item_id LIMIT 1",
        call.account, CardUtil::MakeId(number, 0), CardUtil::MakeId(number, CardStatisticData::tierCount - 1));
    Require(row.has_value(), "card_not_owned");
    // Members are filled by position, so the selected columns must stand in the order in which
    // `CardProgress` declares them.
    return std::make_from_tuple<CardProgress>(*row);
}

void SaveProgress(Call& call, const CardProgress& progress)
{
    // `itemId` must be the tier that `LoadProgress` returned, not the id that was asked for; where
    // no row matches, the update changes nothing.
    call.db.Run("UPDATE cards SET xp = ?, level = ?, premium = ?, statistics = ? WHERE account_id = ? AND item_id = ?",
                progress.xp, progress.lv, progress.pm, progress.st, call.account, progress.itemId);
}

std::vector<std::string> CardIds(Call& call)
{
    return call.db.All<std::string>("SELECT item_id FROM cards WHERE account_id = ? ORDER BY item_id", call.account);
}

Json DescribeCard(Call& call, std::string_view cardId)
{
    // Matches this exact id, whereas `LoadProgress` accepts any tier of the family.
    const auto row = call.db.One<CardRow>(
        "SELECT item_id, xp, level, premium, statistics FROM cards WHERE account_id = ? AND item_id = ?", call.account,
        cardId);
    Require(row.has_value(), "card_not_owned");
    return Describe(call, *row);
}

Json DescribeCards(Call& call)
{
    Json cards = Json::array();
    for (const CardRow& row : call.db.All<CardRow>(
             "SELECT item_id, xp, level, premium, statistics FROM cards WHERE account_id = ? ORDER BY item_id",
             call.account))
        cards.push_back(Describe(call, row));
    return cards;
}

ProductData DescribeProduct(Call& call, std::string_view productId)
{
    const auto listed = call.data.FindProduct(productId);
    Require(listed != nullptr, "unknown_item");
    // Works on a copy, so that one account's instance id and uses do not end up in the catalogue
    // entry.
    ProductData held = *listed;
    held.itemInstanceId = held.content.instance = InstanceId(call, productId);
    held.remainingUses = Uses(call, productId);
    return held;
}

std::vector<ProductData> DescribeProducts(Call& call)
{
    std::vector<ProductData> products;
    // Ids that the catalogue does not list are skipped, since `DescribeProduct` would refuse them
    // and the whole list would fail.
    for (const std::string& id :
         call.db.All<std::string>("SELECT item_id FROM products WHERE account_id = ? AND uses > 0", call.account))
        if (call.data.FindProduct(id))
            products.push_back(DescribeProduct(call, id));
    return products;
}
}
