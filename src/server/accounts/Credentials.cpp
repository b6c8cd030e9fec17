/*
 * Maps what a player signs in with to an account, and keeps password hashes beside it. Device and
 * Email turn a call's arguments into a kind and a key in the one form that is stored, so lookups
 * and writes must both start from them. SignIn finds the owner, or makes an account and links the
 * credential to it.
 */
#include "server/accounts/Credentials.hpp"

#include "base/Strings.hpp"
#include "protocol/Secrets.hpp"
#include "records/AccountRules.hpp"
#include "server/accounts/Accounts.hpp"
#include "server/store/Schema.hpp"

namespace Ferrowind::Server::Credentials
{
namespace
{
/// A shorter one could be guessed.
constexpr std::size_t minCustomIdSize = 16;

// The primary key lets a kind and key point to one account only, while an account may hold several
// credentials. Deleting an account takes its rows along where foreign keys are enforced.
const RegisterSchema schema("credentials", {R"(
    CREATE TABLE credentials (
        kind TEXT NOT NULL,
        key TEXT NOT NULL,
        account_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        PRIMARY KEY (kind, key)) STRICT, WITHOUT ROWID;
    CREATE INDEX credentials_by_account ON credentials (account_id);
    CREATE TABLE passwords (
        account_id TEXT PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
        hash TEXT NOT NULL) STRICT)"});
}

Credential Device(const Call& call)
{
    const std::string customId = call.Text("CustomId");
    // The secret itself is measured, before it becomes a fingerprint: 15 bytes are refused and 16
    // pass.
    Require(customId.size() >= minCustomIdSize, ErrorCode::BadRequest, "CustomId: too short");
    return {"Device", Secrets::Fingerprint(customId)};
}

Credential Email(const Call& call)
{
    const std::string email = call.Text("Email");
    Require(AccountRules::IsValidEmail(email), ErrorCode::BadRequest, "Email: not an address");
    return {"Email", Strings::Lower(email)};
}

std::optional<AccountId> Owner(Database& db, const Credential& credential)
{
    return db.One<AccountId>("SELECT account_id FROM credentials WHERE kind = ? AND key = ?", credential.kind,
                             credential.key);
}

std::optional<std::string> KeyOf(Database& db, const AccountId& account, std::string_view kind)
{
    return db.One<std::string>("SELECT key FROM credentials WHERE account_id = ? AND kind = ?", account, kind);
}

void Link(Call& call, const Credential& credential)
{
    Give(call.db, call.account, credential);
}

void Give(Database& db, const AccountId& account, const Credential& credential)
{
    // A row with the same kind and key is replaced, which moves the credential from its former
    // account. The new owner's other credentials stay.
    db.Run("REPLACE INTO credentials VALUES (?, ?, ?)", credential.kind, credential.key, account);
}

bool Unlink(Call& call, const Credential& credential)
{
    // Matching the account as well keeps a call from removing a credential that belongs to
    // another.
    return call.db.Changed("DELETE FROM credentials WHERE kind = ? AND key = ? AND account_id = ?", credential.kind,
                           credential.key, call.account) == 1;
}

Json SignIn(Call& call, const Credential& credential)
{
    std::optional<AccountId> account = Owner(call.db, credential);
    if (!account)
    {
        // A missing argument counts as false, so an unknown identity makes no account unless the
        // call asks for one.
        Require(call.OptionalArg<bool>("CreateAccount").value_or(false), ErrorCode::AccountNotFound,
                "No account has this identity");
        account = Accounts::Create(call);
        // Link gives the credential to the call's account, which is the new one only after Create
        // has run.
        Link(call, credential);
    }
    return Accounts::SignIn(call, *account);
}

std::string PasswordHash(Database& db, const AccountId& account)
{
    return db.One<std::string>("SELECT hash FROM passwords WHERE account_id = ?", account).value_or("");
}

void SetPasswordHash(Database& db, const AccountId& account, std::string_view hash)
{
    db.Run("REPLACE INTO passwords VALUES (?, ?)", account, hash);
}
}
