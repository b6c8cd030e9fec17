#pragma once

#include "server/dispatch/Call.hpp"

/// The calling account's balances, by `CurrencyCode`.
namespace Ferrowind::Server::Wallet
{
int Balance(Call& call, std::string_view currency);
void Grant(Call& call, std::string_view currency, int amount);

/// All three at once, as a fight pays them.
void GrantAll(Call& call, int tokens, int checks, int pdd);

/// Refuses with "insufficient_funds" when the balance is too low.
void Spend(Call& call, std::string_view currency, int amount);
}
