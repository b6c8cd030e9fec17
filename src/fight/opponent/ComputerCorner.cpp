/*
 * Draws the computer's level, avatar and deck from one stream of the fight's dice. Both public
 * functions start that stream afresh and make the same first call on the builder, so they agree on
 * the level; an extra draw before it in only one would break that.
 */
#include "fight/opponent/ComputerCorner.hpp"

#include "fight/opponent/OpponentBuilder.hpp"

namespace Ferrowind
{
namespace
{
constexpr int lastWhiteLevel = 5;
constexpr int topLevel = 30;
}

namespace
{
/// The levels from which the computer's is drawn.
std::pair<int, int> LevelRange(const ComputerOpponent& opponent)
{
    // One nonzero bound is enough for both to be taken as given.
    if (opponent.minLevel != 0 || opponent.maxLevel != 0)
    {
        return {opponent.minLevel, opponent.maxLevel};
    }
    int minLevel = std::max(opponent.playerLevel - 2, 1);
    // For a player of level 7 the minimum 5 becomes 6, which with the excluded maximum 8 leaves 6
    // or 7.
    minLevel += minLevel == lastWhiteLevel ? 1 : 0;
    return {minLevel, std::min(opponent.playerLevel + 1, topLevel)};
}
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
        const auto [minLevel, maxLevel] = LevelRange(opponent);
        avatar = builder.RandomAvatar(builder.DrawLevel(minLevel, maxLevel, opponent.playerLevel));
    }
    CardList deck = builder.Deck(*avatar, true);
    return {std::move(avatar), std::move(deck)};
}

int ComputerLevel(const MatchTables& tables, const FightDice& dice, const ComputerOpponent& opponent)
{
    Random random = dice.Opponent();
    OpponentBuilder builder(tables, random);
    if (opponent.sparringPartner)
    {
        return builder.SparringAvatar()->content.lv;
    }
    const auto [minLevel, maxLevel] = LevelRange(opponent);
    return builder.DrawLevel(minLevel, maxLevel, opponent.playerLevel);
}
}
