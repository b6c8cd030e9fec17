#include "fight/opponent/ComputerCorner.hpp"

#include "fight/opponent/OpponentBuilder.hpp"

namespace Ferrowind
{
namespace
{
constexpr int lastWhiteLevel = 5;
constexpr int topLevel = 30;
}

FightCorner MakeComputerCorner(const MatchTables& tables, const FightDice& dice, const ComputerOpponent& opponent)
{
    Random random = dice.Opponent();
    OpponentBuilder builder(tables, random);
    AvatarPtr avatar;
    if (opponent.sparringPartner)
    {
        avatar = builder.SparringAvatar();
    }
    else
    {
        int minLevel = opponent.minLevel;
        int maxLevel = opponent.maxLevel;
        if (minLevel == 0 && maxLevel == 0)
        {
            minLevel = std::max(opponent.playerLevel - 2, 1);
            minLevel += minLevel == lastWhiteLevel ? 1 : 0;
            maxLevel = std::min(opponent.playerLevel + 1, topLevel);
        }
        avatar = builder.RandomAvatar(builder.DrawLevel(minLevel, maxLevel, opponent.playerLevel));
    }
    CardList deck = builder.Deck(*avatar, true);
    return {std::move(avatar), std::move(deck)};
}
}
