/*
 * Turns a reported fight and the rule tables into pay, experience and season score. The
 * constructor fixes the share of the fight that counts, and the results all depend on it.
 * Experience starts from Pay, adds the bonuses and caps the parts last.
 */
#include "server/fights/FightEarnings.hpp"

#include "base/Numbers.hpp"

namespace Ferrowind::Server
{
namespace
{
constexpr int highestLevelGap = 30;

float Completeness(const FightRewardData& rewards, const FightReport& report)
{
    // A draw or loss that ended early counts for nothing, while a win cut short counts by its
    // rounds: with fullRounds 4, a win at Round 1 gives 0.25.
    if (report.result == ResolutionMatch::None || !(report.IsFoughtOut() || report.IsWin()))
    {
        return 0;
    }
    const int rounds = report.IsFoughtOut() ? rewards.fullRounds : std::clamp(report.info.Round, 0, rewards.fullRounds);
    return static_cast<float>(rounds) / static_cast<float>(rewards.fullRounds);
}

int Times(int amount, float factor)
{
    return Numbers::Round(static_cast<float>(amount) * factor);
}
}

RuleGameMatchData MatchWindow(const RuleData& rules, int level)
{
    const std::vector<RuleGameMatchData>& rows = rules.gameRules->match;
    const auto row = std::ranges::find(rows, level, &RuleGameMatchData::lv);
    return row != rows.end() ? *row : RuleGameMatchData{level, level, level};
}

int FightExperience::Total()
{
    int total = 0;
    const auto add = [&](std::string_view, int part) { total += part; };
    VisitFields(add);
    return total;
}

// Holds `data` by reference, so the tables must outlive this object; the report is copied.
FightEarnings::FightEarnings(const GameData& data, const FightReport& report)
    : data(data), report(report), completeness(Completeness(data.rewards, report))
{
}

FightPay FightEarnings::Pay() const
{
    const FightRewardData& rewards = data.rewards;
    const FightPay& unwon = report.result == ResolutionMatch::Draw ? rewards.draw : rewards.lose;
    const FightPay& full = report.IsWin() ? rewards.win : unwon;
    // Tokens are all or nothing, judged after the kind's factor: completeness 0.5 with factor 2 is
    // whole.
    const bool isWhole = completeness * rewards.kinds.ValueOr(report.type) >= 1;
    return {Scaled(full.xp), Scaled(full.check), Scaled(full.pdd), isWhole ? full.token : 0};
}

FightExperience FightEarnings::Experience(int level, int barWidth, const FightBonuses& bonuses) const
{
    const FightRewardData& rewards = data.rewards;
    const int gap = std::clamp(report.opponentLevel, 0, highestLevelGap) - level;

    FightExperience xp;
    xp.xpNormal = Pay().xp;
    xp.xpPremium = Scaled(PremiumXp());
    xp.xpFinished = report.IsWin() && report.end == StateMatch::EndFinalized ? Scaled(rewards.submissionXp) : 0;
    xp.xpPoint = report.IsWin() && report.end == StateMatch::EndPoint ? Scaled(rewards.pointsXp) : 0;
    // The multiplier's first 1 is already in xpNormal, so 1.5 on 100 adds 50. The floor of 0 keeps
    // a multiplier below 1 from taking experience away.
    xp.xpHard = Times(xp.xpNormal, std::max(RuleUtil::HardOpponentMultiplier(data.rules, gap) - 1, 0.0f));

    // Each bonus adds its share of what the fight itself earned.
    const int earned = xp.Total();
    xp.xpRested = bonuses.rested ? Times(earned, rewards.restedShare) : 0;
    xp.xpBoosted = bonuses.boost ? earned : 0;
    xp.xp4XBoosted = bonuses.boost4x ? 3 * earned : 0;
    xp.xp2XEvent = bonuses.eventDouble ? earned : 0;
    xp.xp20Event = bonuses.eventFifth ? Times(earned, 0.2f) : 0;

    // Capping comes after the bonuses, which are therefore shares of the uncapped sum.
    const auto limit = [&](std::string_view, int& part) { part = std::min(part, barWidth); };
    xp.VisitFields(limit);
    return xp;
}

int FightEarnings::Score() const
{
    const RuleProgressionScoreData& scores = data.rules.progressionRules->scoresProgression;
    if (!IsRanked(report.type) || !Pays())
    {
        return 0;
    }
    if (!report.IsWin())
    {
        return report.result == ResolutionMatch::Draw ? scores.draw : scores.lose;
    }
    if (!report.IsFoughtOut())
    {
        // Only completeness scales this score; the kind's factor plays no part.
        return Times(scores.wins, completeness);
    }
    return report.end == StateMatch::EndFinalized ? scores.winf : scores.winp;
}

int FightEarnings::Scaled(int amount) const
{
    return Times(amount, completeness * data.rewards.kinds.ValueOr(report.type));
}

int FightEarnings::PremiumXp() const
{
    // Each count is held within what the one before leaves. With Round 3 and maxRounds at least 3,
    // All 5, X1 2 and X2 4 become 3, 2 and 1, leaving no others.
    const int all =
        std::clamp(report.premium.All, 0, std::clamp(report.info.Round, 0, data.rules.gameRules->maxRounds));
    const int best = std::clamp(report.premium.X1, 0, all);
    const int second = std::clamp(report.premium.X2, 0, all - best);
    const auto [forBest, forSecond, forOthers] = data.rewards.premiumXp;
    return best * forBest + second * forSecond + (all - best - second) * forOthers;
}
}
