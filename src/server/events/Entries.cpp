/*
 * Stores who entered which event and derives from that where a fight counts and how the entrants
 * rank. Add creates an entry and Choose marks it as the account's current one; EventOfFight then
 * leads from an avatar to that event, and CountFight adds the fight to the entry's tally. The
 * merit column repeats what the tally yields, so that the database can sort by it. The dates and
 * the state of an event come from Schedule, not from the table.
 */
#include "server/events/Entries.hpp"

#include "server/events/Schedule.hpp"
#include "server/ranks/Standings.hpp"
#include "server/store/Schema.hpp"

namespace Ferrowind::Server::Entries
{
namespace
{
// Of two entries with the same merit, the earlier ranks higher.
const RegisterSchema schema("events", {R"(
    CREATE TABLE event_entries (
        id INTEGER PRIMARY KEY,
        event_id TEXT NOT NULL,
        account_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        avatar_id TEXT NOT NULL REFERENCES avatars ON DELETE CASCADE,
        merit INTEGER NOT NULL DEFAULT 0,
        tally TEXT NOT NULL DEFAULT '{}',
        is_chosen INTEGER NOT NULL DEFAULT 0,
        is_claimed INTEGER NOT NULL DEFAULT 0,
        UNIQUE (event_id, account_id)) STRICT;
    CREATE INDEX event_entries_by_avatar ON event_entries (avatar_id);
    CREATE INDEX event_entries_chosen ON event_entries (account_id) WHERE is_chosen)"});

// Whether the event has ended is judged by the event's own current_date, the clock reading it was
// built with, so the rows of one ranking agree. The row's id joins the event and the avatar, which
// is unique because an avatar's account enters an event once.
EventRankData ToEventRow(const EventData& event, const RankAvatarData& row, bool isClaimed)
{
    const RankStatisticsData& statistics = row.statistics;
    return {._id = event._id + "/" + row.avatarId,
            .event_id = event._id,
            .avatar_id = row.avatarId,
            .user_id = row.userId,
            .advantages = statistics.statisticAdvantages,
            .avatar_level = row.avatarLevel,
            .avatar_name = row.avatarName,
            .country = row.country,
            .end = event.current_date >= event.end_date,
            .end_date = event.end_date,
            .inResult = true,
            .lose = statistics.statisticDefeat,
            .matches = row.matches,
            .penalties = statistics.statisticPenalties,
            .point = statistics.statisticPoint,
            .rank = row.rank,
            .round = statistics.statisticRound,
            .score = row.score,
            .draw = statistics.statisticDraw,
            .start_date = event.start_date,
            .submition = statistics.statisticSubmition,
            .user_name = row.userName,
            .loseSurrender = statistics.statisticLoseSurrender,
            .loseDisconnection = statistics.statisticLoseDisconnection,
            .winSurrender = statistics.statisticWinSurrender,
            .winDisconnection = statistics.statisticWinDisconnection,
            .claimed = isClaimed};
}
}

std::optional<Entry> Find(Call& call, const EventData& event)
{
    const auto row = call.db.One<std::tuple<std::string, Tally>>(
        "SELECT avatar_id, tally FROM event_entries WHERE event_id = ? AND account_id = ?", event._id, call.account);
    return row ? std::optional(Entry{std::get<0>(*row), std::get<1>(*row)}) : std::nullopt;
}

void Add(Call& call, const EventData& event, std::string_view characterId)
{
    // A second entry of the account in the same event breaks the table's UNIQUE constraint, so the
    // statement fails and leaves the first entry as it was.
    call.db.Run("INSERT INTO event_entries (event_id, account_id, avatar_id) VALUES (?, ?, ?)", event._id, call.account,
                characterId);
}

void Choose(Call& call, const EventData& event)
{
    // Clearing comes first, so that at most one entry of the account is chosen, which EventOfFight
    // relies on. If the account has no entry in the event, the second statement changes nothing
    // and no entry is left chosen.
    call.db.Run("UPDATE event_entries SET is_chosen = 0 WHERE account_id = ? AND is_chosen", call.account);
    call.db.Run("UPDATE event_entries SET is_chosen = 1 WHERE event_id = ? AND account_id = ?", event._id,
                call.account);
}

std::optional<EventData> EventOfFight(Call& call, std::string_view characterId, TypeMatch type)
{
    if (type != TypeMatch::PVA)
        return std::nullopt;
    const auto id =
        call.db.One<std::string>("SELECT event_id FROM event_entries WHERE avatar_id = ? AND is_chosen", characterId);
    const std::optional<EventData> event = Schedule::Find(call, id.value_or(""));
    // The entry is looked up by the calling account, not by the avatar, so the avatar has to be
    // one of that account's. With event_fights at 10, a tally of 9 matches still counts the next
    // fight and a tally of 10 does not.
    const bool counts = event && Schedule::IsRunning(*event) && Find(call, *event)->tally.matches < event->event_fights;
    return counts ? event : std::nullopt;
}

void CountFight(Call& call, const EventData& event, const FightReport& report, int points)
{
    // Throws when the account has no entry, so call this for an event that EventOfFight returned.
    Tally tally = Find(call, event).value().tally;
    tally.Count(call.rules, report, points);
    // Merit and tally are written in one statement, which keeps the sorted column in step with the
    // tally it is taken from.
    call.db.Run("UPDATE event_entries SET merit = ?, tally = ? WHERE event_id = ? AND account_id = ?", tally.Merit(),
                tally, event._id, call.account);
}

bool MarkClaimed(Call& call, const EventData& event)
{
    // Test and change are a single statement: the first call changes one row and returns true, a
    // repeated one finds is_claimed set, changes none and returns false. An account without an
    // entry gets false too.
    return call.db.Changed(
               "UPDATE event_entries SET is_claimed = 1 WHERE event_id = ? AND account_id = ? AND NOT is_claimed",
               event._id, call.account) == 1;
}

std::vector<EventAvatarData> Unclaimed(Call& call, std::string_view characterId)
{
    std::vector<EventAvatarData> joined;
    // Entries come in the order they were made. One whose event Schedule no longer finds, as when
    // its series has left the rules, is passed over.
    for (const std::string& id : call.db.All<std::string>(
             "SELECT event_id FROM event_entries WHERE avatar_id = ? AND NOT is_claimed ORDER BY id", characterId))
        if (const std::optional<EventData> event = Schedule::Find(call, id))
            joined.push_back({id, std::make_shared<EventData>(*event)});
    return joined;
}

int Count(Database& db, const EventData& event)
{
    // An aggregate without GROUP BY yields one row even for an empty table, so there is a value to
    // dereference.
    return *db.One<int>("SELECT count(*) FROM event_entries WHERE event_id = ?", event._id);
}

std::vector<EventRankData> Ranking(Database& db, const EventData& event)
{
    std::vector<EventRankData> rows;
    int rank = 0;
    for (const auto& [avatar, tally, isClaimed] : db.All<std::tuple<std::string, Tally, bool>>(
             "SELECT avatar_id, tally, is_claimed FROM event_entries WHERE event_id = ? ORDER BY merit DESC, id",
             event._id))
    {
        // The rank rises only for an entrant who is listed, so those left out leave no gap: if the
        // second of three never fought, the others get ranks 1 and 2 once the event is over.
        if (tally.matches > 0 || event.current_date < event.end_date)
            rows.push_back(ToEventRow(event, Standings::Describe(db, avatar, tally, ++rank), isClaimed));
    }
    return rows;
}
}
