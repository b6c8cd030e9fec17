#include "support/SimulatedFight.hpp"

#include "fight/rules/Clash.hpp"
#include "records/rules/Sides.hpp"

namespace Ferrowind::Testing
{
namespace
{
MatchSide Enter(const MatchTables& tables, SimulatedFight::Corner corner, Situation situation, Position position)
{
    MatchSide side;
    side.model = {.at = corner.avatar, .sn = situation, .ps = position};
    side.model.at->energy = tables.ClashRules().startEnergy;
    side.cards = std::move(corner.deck);
    return side;
}

MatchManagerModel Playing(const CardPtr& card)
{
    return {.cd = card ? std::optional(card->itemId) : std::nullopt};
}
}

SimulatedFight::SimulatedFight(const MatchTables& tables, Corner playerCorner, Corner opponentCorner,
                               Situation situation, Position position)
    : player(Enter(tables, std::move(playerCorner), situation, position)),
      opponent(Enter(tables, std::move(opponentCorner), situation, Opposite(position))),
      tables(tables)
{
    Deal();
}

void SimulatedFight::PlayRound(const CardPtr& playerCard, const CardPtr& opponentCard, Random& random)
{
    Merge(StateMatch::StartRound, Playing(playerCard), Playing(opponentCard));
    Clash clash(tables, player, opponent);
    if (clash.Resolve() == StateMatch::StartChance)
    {
        const float playerValue = random.Value();
        Merge(StateMatch::EndChance, {.cv = playerValue}, {.cv = random.Value()});
        clash.ResolveChance();
    }

    const int lastRound = tables.Game().maxRounds;
    if (const auto end = player.FindEnd(opponent, lastRound))
    {
        Merge(end->state, end->data, opponent.FindEnd(player, lastRound).value().data);
        return;
    }
    Merge(StateMatch::EndRound, player.RoundReport(), opponent.RoundReport());
    Deal();
}

void SimulatedFight::Deal()
{
    const CardList playerHand = player.NextHand(tables, opponent);
    const CardList opponentHand = opponent.NextHand(tables, player);
    Merge(StateMatch::StartGame, {.at = player.model.at, .cs = playerHand},
          {.at = opponent.model.at, .cs = opponentHand});
}

void SimulatedFight::Merge(StateMatch state, MatchManagerModel playerData, MatchManagerModel opponentData)
{
    player.Merge({state, std::move(playerData)}, opponent);
    opponent.Merge({state, std::move(opponentData)}, player);
}
}
