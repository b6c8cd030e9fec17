/*
 * Adds settled fights to a tally and packs the tally into one number that sorts like its ranking.
 * Count only changes the counters; Merit works the number out anew from them.
 */
#include "server/ranks/Tally.hpp"

namespace Ferrowind::Server
{
namespace
{
/// A win has one counter. A defeat that was given up has two.
void CountOutcome(RankStatisticsData& statistics, const FightReport& report)
{
    const bool surrendered = report.end == StateMatch::EndSurrender;
    const bool disconnected = report.end == StateMatch::EndDisconnection;
    if (report.result == ResolutionMatch::Draw)
    {
        ++statistics.statisticDraw;
    }
    else if (!report.IsWin())
    {
        ++statistics.statisticDefeat;
        statistics.statisticLoseSurrender += surrendered;
        statistics.statisticLoseDisconnection += disconnected;
    }
    else if (surrendered || disconnected)
    {
        ++(surrendered ? statistics.statisticWinSurrender : statistics.statisticWinDisconnection);
    }
    else
    {
        // A win without surrender or disconnection is a submission if the fight was finalized, and
        // otherwise a win on points.
        ++(report.end == StateMatch::EndFinalized ? statistics.statisticSubmition : statistics.statisticPoint);
    }
}
}

void Tally::Count(const RuleData& rules, const FightReport& report, int points)
{
    // A count outside 0 to `maxRounds` is moved to the nearer end, so one report cannot distort a
    // total by more than that.
    const auto plausible = [&](int count) { return std::clamp(count, 0, rules.gameRules->maxRounds); };
    score = std::max(score + points, 0);
    ++matches;
    CountOutcome(statistics, report);
    statistics.statisticRound += plausible(report.info.Round);
    statistics.statisticPenalties += plausible(report.info.LocalPenalties);
    statistics.statisticAdvantages += plausible(report.info.LocalAdvantages);
}

std::int64_t Tally::Merit() const
{
    constexpr int digit = 1 << 13;
    // The score is the leading part, followed by three digits in base 8192. A score of 1 with 2
    // wins gives 1 * 8192 + 2 = 8194 after the first step. Penalties and rounds are subtracted
    // from 8191, so fewer rank higher. The clamp keeps a large count from carrying into the digit
    // before it, and the cap on the score keeps the result within 2^62 plus the tiebreaks, which
    // fits 64 bits.
    std::int64_t merit = std::min(score, 1 << 23);
    for (const int tiebreak :
         {statistics.Wins(), digit - 1 - statistics.statisticPenalties, digit - 1 - statistics.statisticRound})
        merit = merit * digit + std::clamp(tiebreak, 0, digit - 1);
    static_assert(std::int64_t(digit) * digit * digit == std::int64_t(1) << scoreShift);
    return merit;
}
}
