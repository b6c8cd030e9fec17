#include "server/fights/LessonFights.hpp"

#include "fight/replay/ComputerFight.hpp"
#include "server/fights/ComputerFights.hpp"
#include "server/store/Schema.hpp"

namespace Ferrowind::Server::LessonFights
{
namespace
{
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
    const std::uint64_t seed = call.random.Next() & FightDice::mostSeed;
    call.db.Run("REPLACE INTO lesson_fights (account_id, lesson, opened_at, seed) VALUES (?, ?, ?, ?)", call.account,
                std::string(EnumName(lesson)), call.now, seed);
    return seed;
}

bool Close(Call& call, Tutorial lesson, const std::vector<PlayedRound>& rounds)
{
    const auto shortest =
        std::chrono::seconds(call.settings.fights.shortestLessonSeconds) +
        static_cast<int>(rounds.size()) * std::chrono::seconds(call.settings.fights.shortestRoundSeconds);
    const std::optional<std::uint64_t> seed =
        call.db.One<std::uint64_t>("DELETE FROM lesson_fights WHERE account_id = ? AND lesson = ? AND opened_at <= ? "
                                   "RETURNING seed",
                                   call.account, std::string(EnumName(lesson)), call.now - shortest);
    return seed && ReplayLesson(ComputerFights::Tables(call), lesson, FightDice(*seed), rounds);
}
}
