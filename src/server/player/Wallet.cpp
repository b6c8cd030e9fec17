/*
 * Holds one row for each account and currency, where a missing row counts as 0. Grants insert or
 * add in a single statement, while `Spend` checks the balance first and then subtracts. The
 * table's own checks bound every amount.
 */
#include "server/player/Wallet.hpp"

#include "server/accounts/Accounts.hpp"
#include "server/store/Schema.hpp"

namespace Ferrowind::Server::Wallet
{
namespace
{
// The upper bound is the largest 32-bit `int`, so `Balance` can read any stored amount. A grant
// that would pass it fails instead of wrapping round.
const RegisterSchema schema("wallet", {R"(
    CREATE TABLE balances (
        account_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        currency TEXT NOT NULL CHECK (currency IN ('TK', 'CK', 'PD')),
        amount INTEGER NOT NULL CHECK (amount BETWEEN 0 AND 2147483647),
        PRIMARY KEY (account_id, currency)) STRICT, WITHOUT ROWID)"});

const OnAccountCreated starterBalances([](Call& call) {
    for (const auto& [currency, amount] : call.data.starter.balances)
        Grant(call, currency, amount);
});
}

int Balance(Call& call, std::string_view currency)
{
    return call.db.One<int>("SELECT amount FROM balances WHERE account_id = ? AND currency = ?", call.account, currency)
        .value_or(0);
}

void Grant(Call& call, std::string_view currency, int amount)
{
    call.db.Run("INSERT INTO balances VALUES (?, ?, ?) ON CONFLICT DO UPDATE SET amount = amount + excluded.amount",
                call.account, currency, amount);
}

void GrantAll(Call& call, int tokens, int checks, int pdd)
{
    // The statement below spells the codes out, so a changed constant must stop the build here.
    static_assert(std::string_view(CurrencyCode::token) == "TK" && std::string_view(CurrencyCode::check) == "CK" &&
                  std::string_view(CurrencyCode::pdd) == "PD");
    // One statement for the three, which adds to those that are there and makes those that are not.
    call.db.Run("INSERT INTO balances VALUES (?1, 'TK', ?2), (?1, 'CK', ?3), (?1, 'PD', ?4) "
                "ON CONFLICT DO UPDATE SET amount = amount + excluded.amount",
                call.account, tokens, checks, pdd);
}

void Spend(Call& call, std::string_view currency, int amount)
{
    // Subtracting a negative price would add money.
    Require(amount >= 0, "invalid_price");
    // With no row the balance is 0, so only a price of 0 passes, and the update then changes
    // nothing.
    Require(amount <= Balance(call, currency), "insufficient_funds");
    call.db.Run("UPDATE balances SET amount = amount - ? WHERE account_id = ? AND currency = ?", amount, call.account,
                currency);
}
}
