#pragma once

#include "game/match/MatchManager.hpp"

/// The running fight as the combat scene reads it. A side is `true` for the player and `false` for the opponent.
namespace Ferrowind::Fight
{
inline constexpr std::array bothSides = {true, false};

inline MatchManager& Match()
{
    return *MatchManager::Instance();
}

inline MatchManagerEntity& Side(bool local)
{
    return *Match().Entity(local);
}

/// What the latest clash gave a side. There must have been one.
inline const MatchManagerModel& Result(bool local)
{
    return Side(local).clashResult.value();
}

/// The side whose card won the latest clash; none after a draw or a skipped turn.
inline std::optional<bool> ClashWinner()
{
    for (const bool local : bothSides)
        if (Result(local).wn && Result(local).hc && Result(!local).hc)
            return local;
    return std::nullopt;
}

/// Whether the fight is of a kind in which the opponent may be a person.
inline bool IsAgainstPeople()
{
    const TypeMatch type = Match().Type();
    return type == TypeMatch::PVP || type == TypeMatch::PVF || type == TypeMatch::PVA;
}
}
