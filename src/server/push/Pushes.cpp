/*
 * Sends a message to the devices in an account's live sessions, or stores it when none of them is
 * listening. Whether a device listens is judged during the call, while the sending itself waits
 * for the commit.
 */
#include "server/push/Pushes.hpp"

#include "server/accounts/Sessions.hpp"
#include "server/store/Schema.hpp"

namespace Ferrowind::Server::Pushes
{
namespace
{
const RegisterSchema schema("pushes", {R"(
    CREATE TABLE kept_pushes (
        id INTEGER PRIMARY KEY,
        account_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        type TEXT NOT NULL,
        data TEXT NOT NULL,
        UNIQUE (account_id, type, data)) STRICT)"});
}

bool Send(Call& call, const AccountId& to, std::string_view type, const Json& data)
{
    PushHub& hub = call.server.push;
    const PushMessage message{std::string(type), DumpJson(data)};
    bool heard = false;
    for (const std::string& device : Sessions::PushTokenFingerprints(call.db, to, Sessions::LiveSince(call)))
    {
        heard = heard || hub.IsListening(device);
        // The device and message are captured by value, because the loop variable is gone by the
        // time this runs.
        call.AfterCommit([&hub, device, message] { hub.Send(device, message); });
    }
    return heard;
}

void SendOrKeep(Call& call, const AccountId& to, std::string_view type, const Json& data)
{
    // A repeat replaces the row with the same account, type and data under a new id, so it goes to
    // the end of the queue.
    if (!Send(call, to, type, data))
        call.db.Run("REPLACE INTO kept_pushes (account_id, type, data) VALUES (?, ?, ?)", to, type, data);
}

void SendKept(Call& call)
{
    const auto kept = call.db.One<std::tuple<std::int64_t, std::string, Json>>(
        "SELECT id, type, data FROM kept_pushes WHERE account_id = ? ORDER BY type != ?, id LIMIT 1", call.account,
        PushType::inviteFriend);
    if (!kept)
        return;
    const auto& [id, type, data] = *kept;
    // The row goes only when a device was listening; otherwise it stays for a later call.
    if (Send(call, call.account, type, data))
        call.db.Run("DELETE FROM kept_pushes WHERE id = ?", id);
}
}
