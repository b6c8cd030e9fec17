#include "server/player/Wallet.hpp"

#include "server/accounts/Accounts.hpp"
#include "server/store/Schema.hpp"

namespace Ferrowind::Server::Wallet
{
namespace
{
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
    static_assert(std::string_view(CurrencyCode::token) == "TK" && std::string_view(CurrencyCode::check) == "CK" &&
                  std::string_view(CurrencyCode::pdd) == "PD");
    // One update costs less than three inserts that find their rows; an account without all three is rare.
    const int updated =
        call.db.Run("UPDATE balances SET amount = amount + "
                    "CASE currency WHEN 'TK' THEN ?2 WHEN 'CK' THEN ?3 ELSE ?4 END WHERE account_id = ?1",
                    call.account, tokens, checks, pdd);
    if (updated < 3)
    {
        for (const auto& [currency, amount] :
             {std::pair(CurrencyCode::token, tokens), {CurrencyCode::check, checks}, {CurrencyCode::pdd, pdd}})
            call.db.Run("INSERT INTO balances VALUES (?, ?, ?) ON CONFLICT DO NOTHING", call.account, currency, amount);
    }
}

void Spend(Call& call, std::string_view currency, int amount)
{
    Require(amount >= 0, "invalid_price");
    Require(amount <= Balance(call, currency), "insufficient_funds");
    call.db.Run("UPDATE balances SET amount = amount - ? WHERE account_id = ? AND currency = ?", amount, call.account,
                currency);
}
}
