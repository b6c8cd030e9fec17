#pragma once

#include "server/dispatch/Call.hpp"

/// The things that open an account. Each belongs to one account at most.
namespace Ferrowind::Server::Credentials
{
struct Credential
{
    std::string kind; ///< "Device", "Email", or an outside provider's name.
    std::string key;
};

/// From the argument "CustomId", a device's secret, of which only the fingerprint is kept.
Credential Device(const Call& call);

/// From the argument "Email", in lower case.
Credential Email(const Call& call);

std::optional<AccountId> Owner(Database& db, const Credential& credential);

/// The account's key of that kind.
std::optional<std::string> KeyOf(Database& db, const AccountId& account, std::string_view kind);

/// Gives the credential to the calling account, taking it from any other.
void Link(Call& call, const Credential& credential);
void Give(Database& db, const AccountId& account, const Credential& credential);

/// False when the calling account does not have it.
bool Unlink(Call& call, const Credential& credential);

/// Signs in as its owner. Without one, makes an account if the argument "CreateAccount" says so.
Json SignIn(Call& call, const Credential& credential);

std::string PasswordHash(Database& db, const AccountId& account);
void SetPasswordHash(Database& db, const AccountId& account, std::string_view hash);
}
