#pragma once

#include "base/Random.hpp"
#include "fight/opponent/ComputerCorner.hpp"
#include "fight/replay/ComputerFight.hpp"
#include "fight/rules/MatchSide.hpp"
#include "records/data/GameData.hpp"

#include <functional>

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
    using Corner = FightCorner;
    /// The value that a side reaches in a chance.
    using ChanceValue = std::function<float(const MatchSide& side)>;

    /// Deals both first hands. The position is the player's.
    SimulatedFight(const MatchTables& tables, Corner playerCorner, Corner opponentCorner,
                   Situation situation = Situation::Standing, Position position = Position::All);

    /// Plays a round with these cards, null for none. A chance game is decided by lot.
    void PlayRound(const CardPtr& playerCard, const CardPtr& opponentCard, Random& random);
    /// The same with the values that each side reaches in a chance. Gives the player's when one was played.
    std::optional<float> PlayRound(const CardPtr& playerCard, const CardPtr& opponentCard,
                                   const ChanceValue& playerValue, const ChanceValue& opponentValue);

    bool IsOver() const { return IsEndState(player.model.st); }

    MatchSide player;
    MatchSide opponent;

private:
    MatchTables tables;
};

/// A fight against the computer as the server puts it up: the computer picks its cards and reaches its chances by the
/// fight's dice, as in the game. The player is played from outside, and the fight keeps what the game would report.
class FightAgainstComputer
{
public:
    FightAgainstComputer(const MatchTables& tables, FightCorner playerCorner, FightCorner computerCorner,
                         const FightDice& dice, TypeMatch type = TypeMatch::PVE);

    /// The computer's card in the round in play, chosen as the game's computer chooses it.
    const CardPtr& ComputerCard() const { return computerCard; }
    /// Plays a round with the player's card, null for none; the player's value in a chance is drawn by lot.
    void PlayRound(const CardPtr& playerCard, Random& random);
    bool IsOver() const { return fight.IsOver(); }

    /// What the fight came to, counted here.
    FightOutcome Outcome() const;
    /// What the server makes of the game's report of this fight.
    std::optional<FightOutcome> Replayed() const;
    /// How the server's replay differs from the fight, in its outcome, score and pay; empty when it does not.
    std::string Disagreement(const GameData& data) const;

    SimulatedFight fight;
    std::vector<PlayedRound> played; ///< As the game reports them.

private:
    void PickComputerCard();

    MatchTables tables;
    ComputerFightStart start; ///< Untouched by the fight, to play it again.
    FightDice dice;
    CardPtr computerCard;
    PremiumWins premium;
};
}
