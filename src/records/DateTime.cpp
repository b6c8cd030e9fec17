/*
 * Converts instants to calendar fields and text, and back again. Formatting and parsing both walk
 * a pattern through the same table of placeholders, so a pattern means the same in either
 * direction. The parsing helpers share one view of the text and shorten it from the front as they
 * consume it. ParseIso chains them in the order of an ISO date, checks the ranges once everything
 * is read, and subtracts the zone last.
 */
#include "records/DateTime.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace Ferrowind
{
namespace
{
namespace chrono = std::chrono;

struct Placeholder
{
    std::string_view letters;
    int CalendarTime::* part;
};

// Matching is case-sensitive, which keeps "MM" for months apart from "mm" for minutes. No entry is
// the start of another, so their order does not matter.
constexpr std::array placeholders{
    Placeholder{"yyyy", &CalendarTime::year},       Placeholder{"MM", &CalendarTime::month},
    Placeholder{"dd", &CalendarTime::day},          Placeholder{"HH", &CalendarTime::hour},
    Placeholder{"mm", &CalendarTime::minute},       Placeholder{"ss", &CalendarTime::second},
    Placeholder{"fff", &CalendarTime::millisecond},
};

const Placeholder* PlaceholderAt(std::string_view pattern)
{
    const auto found =
        std::ranges::find_if(placeholders, [&](const Placeholder& each) { return pattern.starts_with(each.letters); });
    return found == placeholders.end() ? nullptr : &*found;
}

bool Skip(std::string_view& text, char letter)
{
    const bool found = text.starts_with(letter);
    text.remove_prefix(found ? 1 : 0);
    return found;
}

bool StartsWithDigit(std::string_view text)
{
    return !text.empty() && text.front() >= '0' && text.front() <= '9';
}

// Takes exactly `count` digits and leaves further ones in the text. On failure, the digits already
// read are gone from the view, so Take passes in a copy.
bool TakeDigits(std::string_view& text, std::size_t count, int& number)
{
    for (number = 0; count > 0 && StartsWithDigit(text); --count)
    {
        number = number * 10 + (text.front() - '0');
        text.remove_prefix(1);
    }
    return count == 0;
}

/// Consumes the start of the text when it has the shape of the pattern.
bool Take(std::string_view& text, std::string_view pattern, CalendarTime& time)
{
    // The caller's text moves on only after a full match, which lets ParseIso try an optional part
    // and carry on from the same place. Fields of `time` may be overwritten even when the match
    // fails.
    std::string_view rest = text;
    while (!pattern.empty())
    {
        const Placeholder* placeholder = PlaceholderAt(pattern);
        const std::size_t length = placeholder ? placeholder->letters.size() : 1;
        if (placeholder ? !TakeDigits(rest, length, time.*placeholder->part) : !Skip(rest, pattern.front()))
        {
            return false;
        }
        pattern.remove_prefix(length);
    }
    text = rest;
    return true;
}

int TakeMilliseconds(std::string_view& text)
{
    int milliseconds = 0;
    // The weights run 100, 10, 1 and then 0, so "75" gives 750 and digits after the third are
    // consumed without counting.
    for (int weight = 100; StartsWithDigit(text); weight /= 10)
    {
        milliseconds += (text.front() - '0') * weight;
        text.remove_prefix(1);
    }
    return milliseconds;
}

std::optional<chrono::minutes> ParseZone(std::string_view text)
{
    if (text.empty() || text == "Z")
    {
        return chrono::minutes(0);
    }
    // The sign has to be read before Skip removes it. "-03:30" becomes -(3 * 60 + 30) = -210
    // minutes.
    const int sign = text.front() == '-' ? -1 : 1;
    CalendarTime zone;
    if ((Skip(text, '+') || Skip(text, '-')) && Take(text, "HH:mm", zone) && text.empty())
    {
        return chrono::minutes(sign * (zone.hour * 60 + zone.minute));
    }
    return std::nullopt;
}

// Does not check the date: 31 April yields a value whose ok() is false. ParseIso rejects it, while
// FromCalendar carries it over to 1 May.
chrono::year_month_day DayOf(const CalendarTime& time)
{
    return chrono::year(time.year) / time.month / time.day;
}
} // namespace

DateTime SystemTime()
{
    return chrono::floor<chrono::milliseconds>(chrono::system_clock::now());
}

CalendarTime ToCalendar(DateTime time)
{
    // Rounding down rather than towards zero keeps the time of day positive before 1970: -1 ms
    // becomes 23:59:59.999 on 31 December 1969.
    const auto midnight = chrono::floor<chrono::days>(time);
    const chrono::year_month_day date(midnight);
    const chrono::hh_mm_ss clock(time - midnight);
    return {
        .year = static_cast<int>(date.year()),
        .month = static_cast<int>(static_cast<unsigned>(date.month())),
        .day = static_cast<int>(static_cast<unsigned>(date.day())),
        .hour = static_cast<int>(clock.hours().count()),
        .minute = static_cast<int>(clock.minutes().count()),
        .second = static_cast<int>(clock.seconds().count()),
        .millisecond = static_cast<int>(clock.subseconds().count()),
    };
}

DateTime FromCalendar(const CalendarTime& time)
{
    return chrono::sys_days(DayOf(time)) + chrono::hours(time.hour) + chrono::minutes(time.minute) +
           chrono::seconds(time.second) + chrono::milliseconds(time.millisecond);
}

std::string FormatDate(DateTime time, std::string_view pattern)
{
    const CalendarTime calendar = ToCalendar(time);
    std::string text;
    while (!pattern.empty())
    {
        const Placeholder* placeholder = PlaceholderAt(pattern);
        const std::size_t length = placeholder ? placeholder->letters.size() : 1;
        // The placeholder's length is the minimum width, so "dd" turns 5 into "05". Any other
        // letter is copied as it stands.
        text += placeholder ? fmt::format("{:0{}}", calendar.*placeholder->part, length) : std::string(1, pattern[0]);
        pattern.remove_prefix(length);
    }
    return text;
}

std::string ToIso(DateTime time)
{
    return FormatDate(time, "yyyy-MM-ddTHH:mm:ss.fffZ");
}

std::optional<DateTime> ParseIso(std::string_view text)
{
    CalendarTime time;
    if (!Take(text, "yyyy-MM-dd", time))
    {
        return std::nullopt;
    }
    // Each part counts only if the one before it was there. Whatever stays unread goes to
    // ParseZone, which refuses anything but a zone.
    if (Take(text, "THH:mm", time) && Take(text, ":ss", time) && Skip(text, '.'))
    {
        time.millisecond = TakeMilliseconds(text);
    }
    const auto zone = ParseZone(text);
    // Second 60 is let through for leap seconds and carries over into the next minute.
    if (!zone || !DayOf(time).ok() || time.hour > 23 || time.minute > 59 || time.second > 60)
    {
        return std::nullopt;
    }
    return FromCalendar(time) - *zone;
}
} // namespace Ferrowind
