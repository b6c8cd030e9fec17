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

/// With its country suffix, when it has one; empty until the first sign-in sets it.
std::string DisplayName(Database& db, const AccountId& account);

/// Names are unique whatever their letter case and country suffix. False when another account has it.
bool TrySetDisplayName(Call& call, const std::string& name);

/// Whether every character of a name shows as itself: well-formed UTF-8 without control characters, nor invisible
/// ones such as a zero-width space, nor any that turn the direction of what follows, such as U+202E.
bool ShowsAsTyped(std::string_view name);

/// "en" or "pt".
std::string Language(Database& db, const AccountId& account);
void SetLanguage(Call& call, std::string_view language);
}
}
