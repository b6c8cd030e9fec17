#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Ferrowind
{
/// An instant in UTC. Add and subtract `std::chrono` durations; the default is the start of 1970.
using DateTime = std::chrono::sys_time<std::chrono::milliseconds>;

/// An instant as a calendar shows it. Months and days count from 1.
struct CalendarTime
{
    int year = 1970;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
};

/// The machine's own clock. Only a `main` asks it; everything else is handed a clock.
DateTime SystemTime();

CalendarTime ToCalendar(DateTime time);

/// Days past the month's end carry over into the next month.
DateTime FromCalendar(const CalendarTime& time);

constexpr std::int64_t ToEpochMs(DateTime time)
{
    return time.time_since_epoch().count();
}

constexpr DateTime FromEpochMs(std::int64_t milliseconds)
{
    return DateTime(std::chrono::milliseconds(milliseconds));
}

/// Fills "yyyy", "MM", "dd", "HH", "mm", "ss" and "fff" into the pattern, as in "dd/MM/yyyy".
std::string FormatDate(DateTime time, std::string_view pattern);

/// "2024-03-01T12:00:00.750Z"
std::string ToIso(DateTime time);

/// Reads an ISO 8601 date, with or without time, fraction and zone. Without a zone it is UTC.
std::optional<DateTime> ParseIso(std::string_view text);
} // namespace Ferrowind
