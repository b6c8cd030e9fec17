#pragma once

#include "base/Random.hpp"
#include "fight/rules/MatchSide.hpp"
#include "records/data/GameData.hpp"

namespace Ferrowind::Testing
{
inline MatchTables TablesOf(const GameData& data)
{
    return {data.rules, data.cards, data.avatars, data.products};
}

/// A fight under the real rules, with no game around it.
class SimulatedFight
{
public:
    struct Corner
    {
        AvatarPtr avatar;
        CardList deck;
    };

    /// Deals both first hands. The position is the player's.
    SimulatedFight(const MatchTables& tables, Corner playerCorner, Corner opponentCorner,
                   Situation situation = Situation::Standing, Position position = Position::All);

    /// Plays a round with these cards, null for none. A chance game is decided by lot.
    void PlayRound(const CardPtr& playerCard, const CardPtr& opponentCard, Random& random);

    bool IsOver() const { return IsEndState(player.model.st); }

    MatchSide player;
    MatchSide opponent;

private:
    void Deal();
    void Merge(StateMatch state, MatchManagerModel playerData, MatchManagerModel opponentData);

    MatchTables tables;
};
}
