#pragma once

#include "fight/opponent/ComputerCorner.hpp"
#include "fight/rules/MatchSide.hpp"

/// The two sides of one fight, moved on together by the same messages.
namespace Ferrowind::Bout
{
/// A side that steps in with this avatar and deck, at full energy, in the situation and position given.
MatchSide Enter(const MatchTables& tables, FightCorner corner, Situation situation, Position position);

/// Hands both sides the same message, each with its own data, and each knowing the other.
void Merge(MatchSide& first, MatchSide& second, StateMatch state, MatchManagerModel firstData,
           MatchManagerModel secondData);

/// Deals both sides their next hands.
void Deal(const MatchTables& tables, MatchSide& first, MatchSide& second);
}
