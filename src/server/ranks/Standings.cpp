#include "server/ranks/Standings.hpp"

#include "server/store/Schema.hpp"

namespace Ferrowind::Server::Standings
{
namespace
{
constexpr int lastMonthOfFirstSeason = 6;

const RegisterSchema schema("standings", {R"(
    CREATE TABLE standings (
        avatar_id TEXT NOT NULL REFERENCES avatars ON DELETE CASCADE,
        season TEXT NOT NULL,
        score INTEGER NOT NULL CHECK (score >= 0),
        PRIMARY KEY (avatar_id, season)) STRICT, WITHOUT ROWID)"});

/// Such as "2026_s1".
std::string SeasonAt(DateTime time)
{
    const CalendarTime date = ToCalendar(time);
    return fmt::format("{}_s{}", date.year, date.month <= lastMonthOfFirstSeason ? 1 : 2);
}
}

int Score(Call& call, std::string_view characterId)
{
    return call.db
        .One<int>("SELECT score FROM standings WHERE avatar_id = ? AND season = ?", characterId, SeasonAt(call.now))
        .value_or(0);
}

int AddScore(Call& call, std::string_view characterId, int amount)
{
    const int before = Score(call, characterId);
    const int after = std::max(before + amount, 0);
    call.db.Run("INSERT INTO standings (avatar_id, season, score) VALUES (?, ?, ?) "
                "ON CONFLICT DO UPDATE SET score = excluded.score",
                characterId, SeasonAt(call.now), after);
    return after - before;
}
}
