/*
 * Keeps at most one open lesson fight per account in the database and closes it against a replay.
 * Open stores a seed and hands it out; Close builds the dice from that stored seed, plays the
 * reported rounds again and checks the time that has passed.
 */
#include "server/fights/LessonFights.hpp"

#include "fight/Pacing.hpp"
#include "fight/replay/ComputerFight.hpp"
#include "server/fights/ComputerFights.hpp"
#include "server/store/Schema.hpp"

namespace Ferrowind::Server::LessonFights
{
namespace
{
// The account is the primary key, which is what lets REPLACE in Open drop an earlier lesson.
// SQLite needs the default to add a NOT NULL column.
const RegisterSchema schema("lesson_fights", {R"(
    CREATE TABLE lesson_fights (
        account_id TEXT PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
        lesson TEXT NOT NULL,
        opened_at INTEGER NOT NULL) STRICT, WITHOUT ROWID)",
                                              // The seed of the fight's chances, to play the reported fight again.
                                              R"(
    ALTER TABLE lesson_fights ADD COLUMN seed INTEGER NOT NULL DEFAULT 0)"});
}

std::uint64_t Open(Call& call, Tutorial lesson)
{
    const std::uint64_t seed = call.Draws().Next() & FightDice::mostSeed;
    call.db.Run("REPLACE INTO lesson_fights (account_id, lesson, opened_at, seed) VALUES (?, ?, ?, ?)", call.account,
                std::string(EnumName(lesson)), call.now, seed);
    return seed;
}

bool Close(Call& call, Tutorial lesson, const std::vector<PlayedRound>& rounds)
{
    const std::string name(EnumName(lesson));
    const auto opened = call.db.One<std::tuple<std::uint64_t, DateTime>>(
        "SELECT seed, opened_at FROM lesson_fights WHERE account_id = ? AND lesson = ?", call.account, name);
    // Also empty when the open row is for a different lesson, which then stays open.
    if (!opened)
    {
        return false;
    }
    const auto& [seed, openedAt] = *opened;
    const std::optional<FightOutcome> outcome =
        ReplayLesson(ComputerFights::Tables(call), lesson, FightDice(seed), rounds);
    // The coach's words take their time besides the rounds. A report that comes too soon leaves the lesson open.
    const auto shortest = std::chrono::seconds(call.settings.fights.shortestLessonSeconds) +
                          (outcome ? call.settings.fights.Shortest(outcome->shown) : std::chrono::milliseconds(0));
    // With shortestLessonSeconds 20 and 30 seconds of shown rounds, a report after 49 seconds is
    // refused. A failed replay has no shown rounds to add.
    if (call.now - openedAt < shortest)
    {
        return false;
    }
    // The row goes even when the replay failed, so another try needs a new Open.
    call.db.Run("DELETE FROM lesson_fights WHERE account_id = ?", call.account);
    return outcome.has_value();
}
}
