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
    MatchManagerClashModel Values(const MatchSide& own, const MatchSide& other) const;
    void UpdateEnergy(MatchSide& own, const MatchSide& other) const;
    static void UpdatePenalties(MatchSide& own, MatchSide& other);
    void UpdateClashResolution();
    static void Award(MatchSide& winner, MatchSide& loser, int grade);
    StateMatch UpdateEnd();

    MatchTables tables;
    MatchSide& local;
    MatchSide& remote;
};
}
