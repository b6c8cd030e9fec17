#pragma once

#include "records/DateTime.hpp"

#include <array>

namespace Ferrowind
{
/// Half a year of ranked fights: January to June, or July to December.
struct Season
{
    int year = 0;
    int half = 1; ///< 1 or 2.

    static Season At(DateTime time)
    {
        const CalendarTime date = ToCalendar(time);
        return {date.year, date.month <= 6 ? 1 : 2};
    }

    Season Next() const { return half == 1 ? Season{year, 2} : Season{year + 1, 1}; }
    Season Previous() const { return half == 2 ? Season{year, 1} : Season{year - 1, 2}; }
    DateTime Start() const { return FromCalendar({year, half == 1 ? 1 : 7, 1}); }

    /// "s1" or "s2".
    std::string Label() const { return half == 1 ? "s1" : "s2"; }

    bool operator==(const Season&) const = default;
};

/// Each season has a board of all avatars, whose pages are the leagues, and one for each belt.
namespace Boards
{
inline constexpr const char* season = "season";
inline constexpr int pageSize = 100;

struct Belt
{
    const char* name;
    int firstLevel;
};

inline constexpr std::array<Belt, 8> belts{{{"white", 1},
                                            {"blue", 6},
                                            {"purple", 11},
                                            {"brown", 16},
                                            {"black", 21},
                                            {"blackred", 28},
                                            {"whitered", 29},
                                            {"red", 30}}};
}
}
