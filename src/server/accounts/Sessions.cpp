/*
 * Keeps the sign-ins of each account as numbered rows and turns a request's token into the calling
 * account and session. `Identify` has to run before the functions that act on the calling session,
 * as they find its row by `call.account` and `call.session`. Three things end a session: its row
 * is deleted, `Activate` marks it as replaced, or its `renewed_at` grows too old. Relay and push
 * tokens are columns of the same row, so the queries that look them up test the same conditions.
 */
#include "server/accounts/Sessions.hpp"

#include "protocol/Secrets.hpp"
#include "server/store/Schema.hpp"

namespace Ferrowind::Server::Sessions
{
namespace
{
constexpr int keptPerAccount = 8;

// A token starts with its account's id, so the table needs no index by token, and a sign-in writes a single page.
const RegisterSchema schema("sessions", {R"(
    CREATE TABLE sessions (
        account_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        number INTEGER NOT NULL,
        token TEXT NOT NULL,
        replaced INTEGER NOT NULL DEFAULT 0,
        push_token TEXT,
        relay_token TEXT,
        relay_app_id TEXT,
        PRIMARY KEY (account_id, number)) STRICT, WITHOUT ROWID)",
                                         R"(
    ALTER TABLE sessions ADD COLUMN renewed_at INTEGER NOT NULL DEFAULT 0;
    UPDATE sessions SET renewed_at = CAST(strftime('%s', 'now') AS INTEGER) * 1000)",
                                         "CREATE INDEX sessions_by_push_token ON sessions (push_token)",
                                         // Only sessions that have a push token are looked up by it, so that a
                                         // sign-in, which makes one without, writes to the table alone.
                                         R"(
    DROP INDEX sessions_by_push_token;
    CREATE INDEX sessions_by_push_token ON sessions (push_token) WHERE push_token NOT NULL)"});

/// A session in use is renewed at most this often, so that its renewal costs next to nothing.
constexpr std::chrono::hours renewalStep(1);
}

std::string Start(Call& call, const AccountId& account)
{
    const std::string token = account + "." + Secrets::NewToken();
    const auto number =
        *call.db.One<std::int64_t>("SELECT max(number) FROM sessions WHERE account_id = ?", account) + 1;
    // Numbers rise by one with each sign-in, so deleting one row is enough to hold the limit:
    // session 9 removes number 1, and 2 to 9 remain.
    call.db.Run("DELETE FROM sessions WHERE account_id = ? AND number = ?", account, number - keptPerAccount);
    call.db.Run("INSERT INTO sessions (account_id, number, token, renewed_at) VALUES (?, ?, ?, ?)", account, number,
                Secrets::Fingerprint(token), call.now);
    return token;
}

void Identify(Call& call, bool renews)
{
    const std::string& token = call.request.session;
    if (token.empty())
        return;
    // The id in front leads to the account's few rows through the primary key. It proves nothing
    // alone, as the fingerprint compared below covers the whole token.
    const AccountId account = token.substr(0, token.find('.'));
    const auto found = call.db.One<std::tuple<std::int64_t, bool, DateTime>>(
        "SELECT number, replaced, renewed_at FROM sessions JOIN accounts ON id = account_id "
        "WHERE account_id = ? AND token = ? AND status = 'active'",
        account, Secrets::Fingerprint(token));
    if (!found)
        return;
    const auto& [number, replaced, renewedAt] = *found;
    // Told before its age, so that a device that another one replaced learns of that instead of signing in anew.
    if (replaced)
    {
        call.replaced = true;
        return;
    }
    // A session ends at exactly `sessionDays` after its last renewal. The queries that take
    // `liveSince` draw the same line with `renewed_at >`, so the two must change together.
    if (renewedAt + std::chrono::days(call.settings.sessionDays) <= call.now)
        return;
    // A session renewed at 10:00 and used at 10:59 keeps its old time, while a use at 11:00 writes
    // the new one. The stored time may thus lag behind the last use by up to an hour.
    if (renews && renewedAt + renewalStep <= call.now)
    {
        call.db.Run("UPDATE sessions SET renewed_at = ? WHERE account_id = ? AND number = ?", call.now, account,
                    number);
    }
    call.account = account;
    call.session = number;
}

void EndAll(Database& db, const AccountId& account)
{
    db.Run("DELETE FROM sessions WHERE account_id = ?", account);
}

void Activate(Call& call)
{
    // The comparison yields 1 or 0, so one statement marks the others and clears the mark of the
    // caller: with sessions 3, 4 and 5 and a call from 5, the first two get 1 and the last gets 0.
    call.db.Run("UPDATE sessions SET replaced = (number != ?) WHERE account_id = ?", call.session, call.account);
}

bool IsActive(Call& call)
{
    // Also false when the row is gone, as after `EndAll` or once newer sign-ins have pushed it
    // out.
    return call.db.Exists("SELECT 1 FROM sessions WHERE account_id = ? AND number = ? AND NOT replaced", call.account,
                          call.session);
}

std::string IssueRelayToken(Call& call, std::string_view appId)
{
    const std::string token = Secrets::NewToken();
    // A session has room for one relay token, so issuing another ends the earlier one, even if
    // that was for a different application.
    call.db.Run("UPDATE sessions SET relay_token = ?, relay_app_id = ? WHERE account_id = ? AND number = ?",
                Secrets::Fingerprint(token), appId, call.account, call.session);
    return token;
}

bool IsRelayTokenValid(Database& db, const AccountId& account, std::string_view appId, std::string_view token,
                       DateTime liveSince)
{
    return db.Exists("SELECT 1 FROM sessions JOIN accounts ON id = account_id "
                     "WHERE account_id = ? AND relay_app_id = ? AND relay_token = ? AND NOT replaced "
                     "AND renewed_at > ? AND status = 'active'",
                     account, appId, Secrets::Fingerprint(token), liveSince);
}

void SetPushToken(Call& call, std::string_view token)
{
    call.db.Run("UPDATE sessions SET push_token = ? WHERE account_id = ? AND number = ?", Secrets::Fingerprint(token),
                call.account, call.session);
}

std::vector<std::string> PushTokenFingerprints(Database& db, const AccountId& account, DateTime liveSince)
{
    // Several sessions of one account may hold the same push token, which is wanted once.
    return db.All<std::string>("SELECT DISTINCT push_token FROM sessions JOIN accounts ON id = account_id "
                               "WHERE account_id = ? AND push_token NOT NULL AND NOT replaced AND renewed_at > ? "
                               "AND status = 'active'",
                               account, liveSince);
}

std::string PushTokenHolder(Database& db, const std::string& fingerprint, DateTime liveSince)
{
    // Equality with a fingerprint implies that the column is not null, which lets SQLite use the
    // partial index on `push_token`.
    return db
        .One<std::string>("SELECT account_id FROM sessions JOIN accounts ON id = account_id "
                          "WHERE push_token = ? AND NOT replaced AND renewed_at > ? AND status = 'active' LIMIT 1",
                          fingerprint, liveSince)
        .value_or("");
}

DateTime LiveSince(const Call& call)
{
    return DateTime(call.now - std::chrono::days(call.settings.sessionDays));
}
}
