#include "server/player/Inventory.hpp"

#include "records/rules/CardRules.hpp"
#include "server/accounts/Accounts.hpp"
#include "server/store/Schema.hpp"

namespace Ferrowind::Server::Inventory
{
namespace
{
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

const OnAccountCreated starterItems([](Call& call) {
    for (const std::string& cardId : call.data.starter.cards)
        AddCard(call, cardId);
    for (const std::string& productId : call.data.starter.products)
        AddProduct(call, productId);
});

/// Made from the item's id, so that it stays the same when a product runs out and is bought again.
std::string InstanceId(const Call& call, std::string_view itemId)
{
    return call.account + "-" + std::string(itemId);
}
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
    call.db.Run("INSERT INTO products VALUES (?, ?, ?, ?) ON CONFLICT DO UPDATE SET uses = uses + excluded.uses",
                call.account, productId, instanceId, uses);
    return instanceId;
}

void Consume(Call& call, std::string_view productId)
{
    const int taken =
        call.db.Run("UPDATE products SET uses = uses - 1 WHERE account_id = ? AND item_id = ? AND uses > 0",
                    call.account, productId);
    Require(taken == 1, "you_dont_have_item");
}

std::string AddCard(Call& call, std::string_view cardId)
{
    const auto card = call.data.FindCard(cardId);
    Require(card != nullptr, "unknown_item");
    std::string instanceId = InstanceId(call, cardId);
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
    const auto row = call.db.One<std::tuple<std::string, int, int, int, CardStatisticData>>(
        "SELECT item_id, xp, level, premium, statistics FROM cards WHERE account_id = ? AND item_id BETWEEN ? AND ? "
        "ORDER BY item_id LIMIT 1",
        call.account, CardUtil::MakeId(number, 0), CardUtil::MakeId(number, CardStatisticData::tierCount - 1));
    Require(row.has_value(), "card_not_owned");
    return std::make_from_tuple<CardProgress>(*row);
}

void SaveProgress(Call& call, const CardProgress& progress)
{
    call.db.Run("UPDATE cards SET xp = ?, level = ?, premium = ?, statistics = ? WHERE account_id = ? AND item_id = ?",
                progress.xp, progress.lv, progress.pm, progress.st, call.account, progress.itemId);
}
}
