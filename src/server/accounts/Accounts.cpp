#include "server/accounts/Accounts.hpp"

#include "base/Strings.hpp"
#include "records/AccountRules.hpp"
#include "server/accounts/Sessions.hpp"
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
        contact_email TEXT) STRICT, WITHOUT ROWID)"});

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
    do
    {
        call.account = DrawId(call.random);
    } while (call.db.Run("INSERT OR IGNORE INTO accounts (id, created_at) VALUES (?, ?)", call.account, call.now) == 0);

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
    return {{"BackendId", account}, {"Session", Sessions::Start(call, account)}, {"ContactEmail", contactEmail}};
}

std::string Accounts::DisplayName(Database& db, const AccountId& account)
{
    return db.One<std::string>("SELECT display_name FROM accounts WHERE id = ?", account).value_or("");
}

bool Accounts::TrySetDisplayName(Call& call, const std::string& name)
{
    return call.db.Run("UPDATE OR IGNORE accounts SET display_name = ?, name_key = ? WHERE id = ?", name,
                       Strings::Lower(Strings::Trim(AccountRules::WithoutCountry(name))), call.account) == 1;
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
