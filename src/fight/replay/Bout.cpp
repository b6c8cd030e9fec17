/*
 * Sets up the two sides of a fight and passes each message to both, so that their models advance
 * together.
 */
#include "fight/replay/Bout.hpp"

namespace Ferrowind::Bout
{
MatchSide Enter(const MatchTables& tables, FightCorner corner, Situation situation, Position position)
{
    MatchSide side;
    side.model = {.sn = situation, .ps = position};
    side.model.at = std::move(corner.avatar);
    // Writes to the corner's own avatar, which must not be null.
    side.model.at->energy = tables.ClashRules().startEnergy;
    side.cards = std::move(corner.deck);
    return side;
}

void Merge(MatchSide& first, MatchSide& second, StateMatch state, MatchManagerModel firstData,
           MatchManagerModel secondData)
{
    // The second side merges when the first has already moved on.
    first.Merge({state, std::move(firstData)}, second);
    second.Merge({state, std::move(secondData)}, first);
}

void Deal(const MatchTables& tables, MatchSide& first, MatchSide& second)
{
    // Both hands are drawn before either side merges.
    const CardList firstHand = first.NextHand(tables, second);
    const CardList secondHand = second.NextHand(tables, first);
    Merge(first, second, StateMatch::StartGame, {.at = first.model.at, .cs = firstHand},
          {.at = second.model.at, .cs = secondHand});
}
}
