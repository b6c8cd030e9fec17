#pragma once

#include "fight/rules/MatchSide.hpp"

namespace Ferrowind
{
/// Resolves one round for both sides. Each game of an online fight runs it from its own side and gets the same.
class Clash
{
public:
    Clash(const MatchTables& tables, MatchSide& local, MatchSide& remote) : tables(tables), local(local), remote(remote)
    {
    }

    /// Once both played cards are known. Gives the phase that follows: `StartChance` or `EndRound`.
    StateMatch Resolve();

    /// Once both chance values are known: the round's winner submits the other by reaching more.
    StateMatch ResolveChance();

private:
    /// Both played a card: their values, energy, penalties, who wins the round, and what follows.
    StateMatch NormalClash();
    /// Either played none: energy, penalties and what follows, and no clash.
    StateMatch SkipClash();

    MatchManagerClashModel GetLocalClasValues() const { return ClashValues(local, remote); }
    MatchManagerClashModel GetRemoteClashValues() const { return ClashValues(remote, local); }
    MatchManagerClashModel ClashValues(const MatchSide& own, const MatchSide& other) const;
    void UpdateEnergy(MatchSide& own, const MatchSide& other) const;
    static void UpdatePenalties(MatchSide& own, MatchSide& other);
    void UpdateClashResolution();

    /// The winner's resolution row for the grade of its margin, a copy with the grade in it.
    std::shared_ptr<CardResolutionData> GetLocalVictoryData(int successRate) const
    {
        return VictoryData(local, successRate);
    }
    std::shared_ptr<CardResolutionData> GetRemoteVictoryData(int successRate) const
    {
        return VictoryData(remote, successRate);
    }
    static std::shared_ptr<CardResolutionData> VictoryData(const MatchSide& winner, int successRate);
    static void Award(MatchSide& winner, MatchSide& loser, const std::shared_ptr<CardResolutionData>& row);
    StateMatch UpdateEnd();

    MatchTables tables;
    MatchSide& local;
    MatchSide& remote;
};
}
