#pragma once

#include "fight/opponent/FightDice.hpp"
#include "fight/rules/MatchTables.hpp"

#include <optional>

namespace Ferrowind
{
/// One side of a fight before it starts.
struct FightCorner
{
    AvatarPtr avatar;
    CardList deck;
};

/// Whom the computer puts up against a player.
struct ComputerOpponent
{
    int playerLevel = 1;
    /// The levels from which its level is drawn, up to but not including the second; both 0 for those near the
    /// player's.
    int minLevel = 0;
    int maxLevel = 0;
    /// The gentle partner of the first sparring fights.
    bool sparringPartner = false;

    JSON_FIELDS(playerLevel, minLevel, maxLevel, sparringPartner)
};

/// The computer's avatar, still without a name, and its deck, as the fight's dice make them.
FightCorner MakeComputerCorner(const MatchTables& tables, const FightDice& dice, const ComputerOpponent& opponent);

/// The same avatar's level alone, which is drawn first.
int ComputerLevel(const MatchTables& tables, const FightDice& dice, const ComputerOpponent& opponent);
}
