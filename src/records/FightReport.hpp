#pragma once

#include "records/Enums.hpp"

namespace Ferrowind
{
/// The rounds that the player won with premium cards.
struct PremiumWins
{
    int X1 = 0;  ///< At grade S.
    int X2 = 0;  ///< At grade A.
    int All = 0; ///< At any grade.

    JSON_FIELDS(X1, X2, All)
};

struct FightInfo
{
    int Round = 0;
    int LocalPenalties = 0;
    int LocalAdvantages = 0;

    JSON_FIELDS(Round, LocalPenalties, LocalAdvantages)
};

/// One round as a player played it.
struct PlayedRound
{
    std::optional<std::string> cd; ///< The card; none for a round that was let pass.
    std::optional<float> cv;       ///< The value reached in the chance, in a round that opened it.

    JSON_FIELDS(cd, cv)

    bool operator==(const PlayedRound&) const = default;
};

/// Ranked fights count for the season, and walking out of one is penalised.
constexpr bool IsRanked(TypeMatch type)
{
    return type == TypeMatch::PVP || type == TypeMatch::PVA;
}
}
