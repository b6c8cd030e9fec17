#include "server/fights/LessonFights.hpp"

#include "server/store/Schema.hpp"

namespace Ferrowind::Server::LessonFights
{
namespace
{
const RegisterSchema schema("lesson_fights", {R"(
    CREATE TABLE lesson_fights (
        account_id TEXT PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
        lesson TEXT NOT NULL,
        opened_at INTEGER NOT NULL) STRICT, WITHOUT ROWID)"});
}

void Open(Call& call, Tutorial lesson)
{
    call.db.Run("REPLACE INTO lesson_fights VALUES (?, ?, ?)", call.account, std::string(EnumName(lesson)), call.now);
}

bool Close(Call& call, Tutorial lesson)
{
    return call.db.Run("DELETE FROM lesson_fights WHERE account_id = ? AND lesson = ? AND opened_at <= ?", call.account,
                       std::string(EnumName(lesson)),
                       call.now - std::chrono::seconds(call.settings.fights.shortestLessonSeconds)) == 1;
}
}
