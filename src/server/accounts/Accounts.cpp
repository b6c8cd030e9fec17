#include "server/accounts/Accounts.hpp"

#include "base/Strings.hpp"
#include "records/AccountRules.hpp"
#include "server/accounts/Sessions.hpp"
#include "server/accounts/SourceQuota.hpp"
#include "server/store/Schema.hpp"

namespace Ferrowind::Server
{
namespace
{
// Players read their ids to each other, so there is no 0, O, 1 or I among the letters.
constexpr std::string_view idLetters = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
constexpr std::size_t idLength = 10;

const RegisterSchema schema("accounts", {R"(
    CREATE TABLE accounts (
        id TEXT PRIMARY KEY,
        created_at INTEGER NOT NULL,
        status TEXT NOT NULL DEFAULT 'active' CHECK (status IN ('active', 'banned', 'deleted')),
        display_name TEXT NOT NULL DEFAULT '',
        name_key TEXT UNIQUE,
        language TEXT NOT NULL DEFAULT 'en',
        contact_email TEXT) STRICT, WITHOUT ROWID)",
                                         // Names are now unique by how they look. The server makes the new keys as
                                         // it starts.
                                         R"(
    CREATE TABLE names_to_key (id TEXT PRIMARY KEY) STRICT;
    INSERT INTO names_to_key SELECT id FROM accounts WHERE name_key NOT NULL)"});

// Where each account has been opened from lately, by network, so that its owner is known there.
const RegisterSchema places("sign_in_places", {R"(
    CREATE TABLE sign_in_places (
        account_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        network TEXT NOT NULL,
        seen_at INTEGER NOT NULL,
        PRIMARY KEY (account_id, network)) STRICT, WITHOUT ROWID)"});
constexpr int placesKept = 16;

}

void Accounts::RememberPlace(Call& call, const AccountId& account)
{
    if (call.request.source.empty())
        return;
    const std::string network = SourceQuota::NetworkOf(call.request.source);
    // Most sign-ins come from where they came the time before, which this remembers for a while without the store.
    constexpr std::size_t placesInMemory = 65536;
    auto& recent = call.server.recentPlaces;
    if (recent.size() >= placesInMemory)
        recent.clear();
    std::string key = account + " " + network;
    if (recent.contains(key))
        return;
    call.AfterCommit([&recent, key = std::move(key)]() mutable { recent.insert(std::move(key)); });
    // A place seen within the day is left as it is, which writes nothing.
    const bool changed = call.db.Changed("INSERT INTO sign_in_places VALUES (?1, ?2, ?3) ON CONFLICT DO UPDATE "
                                         "SET seen_at = excluded.seen_at WHERE seen_at < ?4",
                                         account, network, call.now, DateTime(call.now - std::chrono::days(1))) == 1;
    if (changed)
    {
        call.db.Run("DELETE FROM sign_in_places WHERE account_id = ?1 AND network NOT IN "
                    "(SELECT network FROM sign_in_places WHERE account_id = ?1 ORDER BY seen_at DESC LIMIT ?2)",
                    account, placesKept);
    }
}

namespace
{
std::string KeyOf(std::string_view name)
{
    return Strings::LookAlikeKey(Strings::Trim(AccountRules::WithoutCountry(name)));
}

std::vector<void (*)(Call&)>& CreationSteps()
{
    static std::vector<void (*)(Call&)> steps;
    return steps;
}

AccountId DrawId(Random& random)
{
    AccountId id;
    while (id.size() < idLength)
        id += random.Pick(idLetters);
    return id;
}
}

OnAccountCreated::OnAccountCreated(void (*step)(Call&))
{
    CreationSteps().push_back(step);
}

AccountId Accounts::Create(Call& call)
{
    const std::string& source = call.request.source;
    Require(call.server.newAccounts.Take(source, 1, call.settings.accountsPerSourcePerHour, call.now),
            ErrorCode::TooManyAttempts, "Too many new accounts from this address; try again later");
    // A new player's first account is never held back. What many addresses make beyond that counts against one
    // budget for the whole server, which bounds what they add to the store in an hour.
    if (!call.server.firstAccounts.Take(SourceQuota::NetworkOf(source), 1, 1, call.now))
        Require(call.server.newAccountsInAll.Take("all", 1, call.settings.accountsPerHourInAll, call.now),
                ErrorCode::TooManyAttempts, "Too many new accounts; try again later");
    do
    {
        call.account = DrawId(call.Draws());
    } while (call.db.Changed("INSERT OR IGNORE INTO accounts (id, created_at) VALUES (?, ?)", call.account, call.now) ==
             0);

    if (const auto language = call.OptionalArg<std::string>("Language"))
        SetLanguage(call, *language);
    for (const auto step : CreationSteps())
        step(call);
    return call.account;
}

bool Accounts::IsActive(Database& db, const AccountId& account)
{
    return db.Exists("SELECT 1 FROM accounts WHERE id = ? AND status = 'active'", account);
}

Json Accounts::SignIn(Call& call, const AccountId& account)
{
    const auto [status, contactEmail] = call.db
                                            .One<std::tuple<std::string, std::string>>(
                                                "SELECT status, contact_email FROM accounts WHERE id = ?", account)
                                            .value();
    Require(status != "banned", ErrorCode::AccountBanned, "The account is banned");
    Require(status != "deleted", ErrorCode::AccountBeingDeleted, "The account is being deleted");
    RememberPlace(call, account);
    return {{"BackendId", account}, {"Session", Sessions::Start(call, account)}, {"ContactEmail", contactEmail}};
}

bool Accounts::IsKnownPlace(Call& call, const AccountId& account)
{
    return call.account == account ||
           call.db.Exists("SELECT 1 FROM sign_in_places WHERE account_id = ? AND network = ?", account,
                          SourceQuota::NetworkOf(call.request.source));
}

std::string Accounts::DisplayName(Database& db, const AccountId& account)
{
    return db.One<std::string>("SELECT display_name FROM accounts WHERE id = ?", account).value_or("");
}

bool Accounts::TrySetDisplayName(Call& call, const std::string& name)
{
    const std::string key = KeyOf(name);
    const auto reserved = [&](const std::string& word) { return KeyOf(word) == key; };
    return !std::ranges::any_of(call.settings.reservedNames, reserved) &&
           call.db.Changed("UPDATE OR IGNORE accounts SET display_name = ?, name_key = ? WHERE id = ?", name, key,
                           call.account) == 1;
}

void Accounts::KeyNames(Database& db)
{
    const auto accounts = db.All<std::tuple<AccountId, std::string>>(
        "SELECT id, display_name FROM accounts JOIN names_to_key USING (id)");
    if (accounts.empty())
        return;
    db.RunScript("BEGIN");
    // Of two names that look alike, the one that came first keeps its key; the other stays as it is, and keeps
    // nobody from a name.
    for (const auto& [account, name] : accounts)
        db.Run("UPDATE accounts SET name_key = NULL WHERE id = ?", account);
    for (const auto& [account, name] : accounts)
        db.Run("UPDATE OR IGNORE accounts SET name_key = ? WHERE id = ?", KeyOf(name), account);
    db.Run("DELETE FROM names_to_key");
    db.RunScript("COMMIT");
}

bool Accounts::ShowsAsTyped(std::string_view name)
{
    return Strings::IsHonestName(name);
}

std::string Accounts::Language(Database& db, const AccountId& account)
{
    return db.One<std::string>("SELECT language FROM accounts WHERE id = ?", account).value_or("en");
}

void Accounts::SetLanguage(Call& call, std::string_view language)
{
    Require(language == "en" || language == "pt", ErrorCode::BadRequest, "Language: must be en or pt");
    call.db.Run("UPDATE accounts SET language = ? WHERE id = ?", language, call.account);
}
}
