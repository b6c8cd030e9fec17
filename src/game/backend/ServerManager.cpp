/*
 * Asks the server for its time and the season dates once at start-up, and afterwards derives the
 * current time from the real-time clock.
 */
#include "game/backend/ServerManager.hpp"

#include "game/backend/ServerCall.hpp"
#include "texts/common.hpp"

namespace Ferrowind
{
Routine ServerManager::InitializeCR()
{
    co_await GetServerTime();
    co_await GetSessionDates();
}

DateTime ServerManager::ServerDateTime() const
{
    // With 12:00:00 reported when the real-time clock stood at 50.0, a reading of 53.7 gives
    // 12:00:03.
    return std::chrono::floor<std::chrono::seconds>(reported +
                                                    std::chrono::duration<double>(Time::Real() - reportedAt));
}

Routine ServerManager::GetServerTime()
{
    const BackendReply reply = co_await ServerCall("GetTime").OrQuit(Texts::common::server_time);
    reported = reply.Get<DateTime>("Time");
    reportedAt = Time::Real();
}

Routine ServerManager::GetSessionDates()
{
    const BackendReply reply = co_await ServerCall("sessionDates").OrQuit(Texts::common::session_time);
    seasons = FromJson<SeasonEnds>(reply.result);
}
}
