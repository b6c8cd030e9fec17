#pragma once

#include "records/CardData.hpp"
#include "records/RuleData.hpp"

/// What the hand rules mean in a fight.
namespace Ferrowind::Hands
{
/// The deck's cards of one situation and position, with fresh uses.
CardList Draw(const RuleData& rules, const CardList& deck, Situation situation, Position position);

/// Gives each card its uses, and drops those that get none or have no rule.
void SetUses(const RuleData& rules, CardList& hand, Position position);

/// Notes in `cp` what each card's level will count for, and leaves the level itself for the clash to lower.
void MarkLevelCaps(const RuleData& rules, const CardList& hand, int avatarLevel);

/// Whether a game takes a hand that another game sent it: at most a hand's worth of whole cards of the catalogue, of
/// this situation and position.
bool IsSoundHand(const CardList& catalogue, const CardList& hand, Situation situation, Position position);

/// Whether a played card leaves the deck. The other side's card is null when it played none.
bool IsDestroyed(const RuleData& rules, const CardData& played, const CardData* other);
}
