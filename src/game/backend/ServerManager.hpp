#pragma once

#include "game/core/Manager.hpp"
#include "records/DateTime.hpp"
#include "records/Fields.hpp"

namespace Ferrowind
{
/// A clock that follows the server's time instead of the device's, and the dates on which the seasons end.
class ServerManager : public Manager<ServerManager>
{
public:
    Routine InitializeCR();

    /// Now, in whole seconds.
    DateTime ServerDateTime() const;
    /// The same in seconds since 1970.
    std::int64_t ServerTime() const { return ToEpochMs(ServerDateTime()) / 1000; }

    // The last day of the year's first and second season. Months count from 0.
    int DateS1() const { return seasons.dateS1; }
    int MonthS1() const { return seasons.monthS1; }
    int DateS2() const { return seasons.dateS2; }
    int MonthS2() const { return seasons.monthS2; }

private:
    struct SeasonEnds
    {
        int dateS1 = 0;
        int dateS2 = 0;
        int monthS1 = 0;
        int monthS2 = 0;

        JSON_FIELDS(dateS1, dateS2, monthS1, monthS2)
    };

    Routine GetServerTime();
    Routine GetSessionDates();

    DateTime reported;
    double reportedAt = 0; ///< On the real-time clock, which also runs while the game is paused.
    SeasonEnds seasons;
};
}
