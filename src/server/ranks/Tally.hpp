#pragma once

#include "records/RankData.hpp"
#include "server/fights/FightEarnings.hpp"

namespace Ferrowind::Server
{
/// What an avatar has achieved on one board, be that a season's or an event's.
struct Tally
{
    int score = 0;
    int matches = 0;
    RankStatisticsData statistics;

    JSON_FIELDS(score, matches, statistics)

    void Count(const RuleData& rules, const FightReport& report, int points);

    /// The greater ranks higher: by score, and then by more wins, fewer penalties and fewer rounds. The score is what
    /// lies above the lowest `scoreShift` bits.
    std::int64_t Merit() const;
    static constexpr int scoreShift = 39;
};
}
