/*
 * Sends up to two numbers off the card together. The other side's gain is started as a task of its
 * own, and the routine lasts as long as the flight of the penalty.
 */
#include "game/combat/cards/CardPenaltyUI.hpp"

#include "game/combat/hud/CombatPointsAdvantagePenaltyUI.hpp"
#include "game/match/MatchUtil.hpp"

namespace Ferrowind
{
DODU_COMPONENT(CardPenaltyUI);

void CardPenaltyUI::Describe(Fields& fields)
{
    DODU_BIND(fields, messageText, penaltyPathFollowHelper, advPathFollowHelper, pointPathFollowHelper);
}

Routine CardPenaltyUI::PenaltyAnimationAction(Ref<CombatPointsAdvantagePenaltyUI> scoreboard, bool local)
{
    const Ref<Object> card = GetObject();
    // Advantages go before points: with 1 advantage and 2 points, only "+1" flies to the other
    // side's advantages.
    if (const int advantages = MatchUtil::GetPenaltyAdvantages(local); advantages > 0)
        StartTask(advPathFollowHelper->Carry(advantages, card, scoreboard->AdvantagesText(!local), advantageDrop));
    else if (const int points = MatchUtil::GetPenaltyPoints(local); points > 0)
        StartTask(pointPathFollowHelper->Carry(points, card, scoreboard->PointsText(!local), pointDrop));
    co_await penaltyPathFollowHelper->Carry(1, card, scoreboard->PenaltiesText(local), advantageDrop);
}
}
