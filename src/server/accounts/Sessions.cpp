#include "server/accounts/Sessions.hpp"

#include "protocol/Secrets.hpp"
#include "server/store/Schema.hpp"

namespace Ferrowind::Server::Sessions
{
namespace
{
constexpr int keptPerAccount = 8;

// A token starts with its account's id. So the table needs no second index, and a sign-in writes a single page.
const RegisterSchema schema("sessions", {R"(
    CREATE TABLE sessions (
        account_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        number INTEGER NOT NULL,
        token TEXT NOT NULL,
        replaced INTEGER NOT NULL DEFAULT 0,
        push_token TEXT,
        relay_token TEXT,
        relay_app_id TEXT,
        PRIMARY KEY (account_id, number)) STRICT, WITHOUT ROWID)"});
}

std::string Start(Call& call, const AccountId& account)
{
    const std::string token = account + "." + Secrets::NewToken();
    const auto number =
        *call.db.One<std::int64_t>("SELECT max(number) FROM sessions WHERE account_id = ?", account) + 1;
    call.db.Run("DELETE FROM sessions WHERE account_id = ? AND number = ?", account, number - keptPerAccount);
    call.db.Run("INSERT INTO sessions (account_id, number, token) VALUES (?, ?, ?)", account, number,
                Secrets::Fingerprint(token));
    return token;
}

void Identify(Call& call)
{
    const std::string& token = call.request.session;
    if (token.empty())
        return;
    const AccountId account = token.substr(0, token.find('.'));
    if (const auto number = call.db.One<std::int64_t>("SELECT number FROM sessions JOIN accounts ON id = account_id "
                                                      "WHERE account_id = ? AND token = ? AND status = 'active'",
                                                      account, Secrets::Fingerprint(token)))
    {
        call.account = account;
        call.session = *number;
    }
}

void Activate(Call& call)
{
    call.db.Run("UPDATE sessions SET replaced = (number != ?) WHERE account_id = ?", call.session, call.account);
}

bool IsActive(Call& call)
{
    return call.db.Exists("SELECT 1 FROM sessions WHERE account_id = ? AND number = ? AND NOT replaced", call.account,
                          call.session);
}

std::string IssueRelayToken(Call& call, std::string_view appId)
{
    const std::string token = Secrets::NewToken();
    call.db.Run("UPDATE sessions SET relay_token = ?, relay_app_id = ? WHERE account_id = ? AND number = ?",
                Secrets::Fingerprint(token), appId, call.account, call.session);
    return token;
}

bool IsRelayTokenValid(Database& db, const AccountId& account, std::string_view appId, std::string_view token)
{
    return db.Exists("SELECT 1 FROM sessions JOIN accounts ON id = account_id "
                     "WHERE account_id = ? AND relay_app_id = ? AND relay_token = ? AND status = 'active'",
                     account, appId, Secrets::Fingerprint(token));
}

void SetPushToken(Call& call, std::string_view token)
{
    call.db.Run("UPDATE sessions SET push_token = ? WHERE account_id = ? AND number = ?", Secrets::Fingerprint(token),
                call.account, call.session);
}

std::vector<std::string> PushTokenFingerprints(Database& db, const AccountId& account)
{
    return db.All<std::string>("SELECT DISTINCT push_token FROM sessions WHERE account_id = ? AND push_token NOT NULL",
                               account);
}
}
