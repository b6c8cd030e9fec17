#pragma once

#include "game/combat/cards/TweenPath.hpp"

namespace Ferrowind
{
class CombatPointsAdvantagePenaltyUI;

/// The card that a penalised side shows, as large as a card face.
class CardPenaltyUI : public Component
{
public:
    static constexpr auto templateAddress = "UI/Card/CardPenaltyUI.xml";

    void Setup(std::string message) { messageText->SetText(std::move(message)); }

    /// Flies the penalty, and what it gives the other side, to the scoreboard.
    Routine PenaltyAnimationAction(Ref<CombatPointsAdvantagePenaltyUI> scoreboard, bool local);

    void Describe(Fields& fields) override;

private:
    Ref<Text> messageText;
    Ref<TweenPathFollowHelper> penaltyPathFollowHelper;
    Ref<TweenPathFollowHelper> advPathFollowHelper;
    Ref<TweenPathFollowHelper> pointPathFollowHelper;
};
}
