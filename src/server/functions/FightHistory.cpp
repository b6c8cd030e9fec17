// The latest fights of each avatar, round by round.

#include "records/MatchHistoryData.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/dispatch/Functions.hpp"
#include "server/store/Schema.hpp"

#include <fmt/ranges.h>

namespace Ferrowind::Server
{
namespace
{
// The number gives the order of a single avatar's fights, and the index serves both reading the
// newest and trimming the oldest.
const RegisterSchema schema("fight_history", {R"(
    CREATE TABLE fight_history (
        number INTEGER PRIMARY KEY,
        avatar_id TEXT NOT NULL REFERENCES avatars ON DELETE CASCADE,
        record TEXT NOT NULL) STRICT;
    CREATE INDEX fight_history_by_avatar ON fight_history (avatar_id, number))"});

constexpr int keptFights = 20;
// Bounds the text as it arrives and again as it is stored, at 16384 bytes.
constexpr std::size_t maxRecordSize = 16 * 1024;

// Both functions pass through here, so a history is neither written nor read for an avatar of
// another account.
std::string OwnAvatarId(Call& call)
{
    std::string id = call.Text("CharacterId");
    Require(Avatars::Owner(call.db, id) == call.account, "invalid_avatar");
    return id;
}

std::vector<std::string> NewestFirst(Call& call, const std::string& avatar, int count)
{
    return call.db.All<std::string>("SELECT record FROM fight_history WHERE avatar_id = ? ORDER BY number DESC LIMIT ?",
                                    avatar, count);
}

Json SaveMatchHistory(Call& call)
{
    const std::string avatar = OwnAvatarId(call);
    // The text is parsed and written out again, so malformed text is not stored and equal
    // histories compare equal as strings. The rewritten record can differ in length from what was
    // sent, hence the second check of its size.
    const std::string record =
        DumpJson(FromJson<MatchHistoryData>(ParseJson(call.Text("MatchHistory", maxRecordSize))));
    Require(record.size() <= maxRecordSize, "history_too_long");

    // The call has no token, so a retry shows only by its sameness.
    if (NewestFirst(call, avatar, 1) != std::vector{record})
    {
        call.db.Run("INSERT INTO fight_history (avatar_id, record) VALUES (?, ?)", avatar, record);
        // OFFSET passes over the newest 20 and LIMIT -1 sets no limit on the rest, so a 21st
        // record pushes out the oldest.
        call.db.Run("DELETE FROM fight_history WHERE number IN (SELECT number FROM fight_history WHERE avatar_id = ? "
                    "ORDER BY number DESC LIMIT -1 OFFSET ?)",
                    avatar, keptFights);
    }
    return Json::object();
}

Json GetMatchHistory(Call& call)
{
    const std::vector<std::string> records = NewestFirst(call, OwnAvatarId(call), keptFights);
    // The records are JSON already, so joining them with commas in brackets makes a list without
    // parsing them. It is sent as one string, which is empty, not "[]", when there are no fights.
    return {{"MatchHistory", records.empty() ? "" : fmt::format("[{}]", fmt::join(records, ","))}};
}

const RegisterFunctions functions({{"saveMatchHistory", SaveMatchHistory}, {"getMatchHistory", GetMatchHistory}});
}
}
