#pragma once

#include "records/FightReport.hpp"
#include "records/data/GameData.hpp"

namespace Ferrowind::Server
{
/// A finished fight, as its player tells it.
struct FightReport
{
    TypeMatch type{};
    ResolutionMatch result{};
    StateMatch end{};
    int opponentLevel = 0;
    PremiumWins premium;
    FightInfo info;

    bool IsWin() const { return result == ResolutionMatch::Win; }

    /// It ran to its last round or to a submission.
    bool IsFoughtOut() const { return end == StateMatch::EndPoint || end == StateMatch::EndFinalized; }
};

/// The levels that the rules let an avatar of this level meet; its own when they do not say.
RuleGameMatchData MatchWindow(const RuleData& rules, int level);

/// What raises a fight's experience.
struct FightBonuses
{
    bool rested = false;
    bool boost = false;
    bool boost4x = false;
    bool eventDouble = false;
    bool eventFifth = false;
};

/// A fight's experience, in the parts that the results screen counts up.
struct FightExperience
{
    int xpNormal = 0;
    int xpPremium = 0;
    int xpFinished = 0;
    int xpPoint = 0;
    int xpHard = 0;
    int xpRested = 0;
    int xpBoosted = 0;
    int xp4XBoosted = 0;
    int xp2XEvent = 0;
    int xp20Event = 0;

    JSON_FIELDS(xpNormal, xpPremium, xpFinished, xpPoint, xpHard, xpRested, xpBoosted, xp4XBoosted, xp2XEvent,
                xp20Event)

    int Total();
};

/// Works out what one fight is worth.
class FightEarnings
{
public:
    FightEarnings(const GameData& data, const FightReport& report);

    /// False for a fight that the player gave up, or that never began.
    bool Pays() const { return completeness > 0; }

    /// A win that counts towards packs.
    bool IsTrophy() const { return report.IsWin() && completeness == 1 && report.type != TypeMatch::PVF; }

    FightPay Pay() const;

    /// No part is above `barWidth`: the results screen shows one new level for each.
    FightExperience Experience(int level, int barWidth, const FightBonuses& bonuses) const;

    /// For the season; 0 for a fight that is not ranked.
    int Score() const;

private:
    int Scaled(int amount) const;
    int PremiumXp() const;

    const GameData& data;
    FightReport report;
    float completeness;
};
}
