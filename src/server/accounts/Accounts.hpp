#pragma once

#include "server/dispatch/Call.hpp"

namespace Ferrowind::Server
{
/// Has every new account prepared by this step, in no fixed order. The call is then the new account's.
struct OnAccountCreated
{
    explicit OnAccountCreated(void (*step)(Call&));
};

namespace Accounts
{
/// Makes an account, and makes it the call's.
AccountId Create(Call& call);

/// Exists, and is neither banned nor deleted.
bool IsActive(Database& db, const AccountId& account);

/// Signs the call in, and returns what a sign-in answers. Rejects a banned or deleted account.
Json SignIn(Call& call, const AccountId& account);

/// Notes where the request comes from as a place where the account has been opened.
void RememberPlace(Call& call, const AccountId& account);

/// Whether the request comes from where the account has been opened before: the same network of addresses, or a
/// session of the account itself.
bool IsKnownPlace(Call& call, const AccountId& account);

/// With its country suffix, when it has one; empty until the first sign-in sets it.
std::string DisplayName(Database& db, const AccountId& account);

/// Names are unique by how they look, whatever their letter case, width, script and country suffix, and none may look
/// like one of the operator's reserved names. False when another account has it, or it looks reserved.
bool TrySetDisplayName(Call& call, const std::string& name);

/// Gives the names of a store from before look-alike keys their keys. Call once the store is open.
void KeyNames(Database& db);

/// Whether a name shows as what it is (`Strings::IsHonestName`).
bool ShowsAsTyped(std::string_view name);

/// "en" or "pt".
std::string Language(Database& db, const AccountId& account);
void SetLanguage(Call& call, std::string_view language);
}
}
