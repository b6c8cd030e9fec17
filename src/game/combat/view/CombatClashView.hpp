#pragma once

#include "game/combat/CombatView.hpp"

namespace Ferrowind
{
class CombatHandUI;

/// The steps in which a resolved round is shown, in their order. Most run on both hands side by side and end when both
/// have; one that the round gives nothing to show ends at once.
class CombatClashView : public CombatViewPart
{
public:
    void PrepareClashUI();
    /// Reveals the opponent's card, and then the penalty of whoever played none.
    Routine ShowCardSkipPenaltyUI();
    Routine ShowDefensePenaltyUI();

    Routine ShowClashBonusUI();
    void ShowFatiqueUI();
    /// The cards meet, and grind against each other until `ShowWinLoseUI`.
    Routine ClashCardUI();
    Routine ShowClashBonusAnimationUI();
    Routine ShowClashFatiqueAnimationUI();
    /// Counts each card's power to its final value.
    Routine ShowCardBuildUI();
    Routine ShowWinLoseUI();
    Routine SuccessRatioUI();

    Routine ShowChanceUI();
    Routine HideChanceUI();

    Routine WaitClashAnimationUI();
    /// The winner's score flies to the scoreboard, where `SetLocalAdvantagesPointsUI` then adds it.
    Routine SuccessRatioAnimationUI();
    void SetLocalAdvantagesPointsUI();

    Routine ShowFeedbackUI();
    Routine HideFeedbackUI();
    Routine HideResultWinLoseUI();
    Routine HideCardUI();

    /// For an end that cut the showing short: the scoreboards take in what the fight has decided, and with `withRound`
    /// the round that was being shown, so that both games show the same result.
    void CatchUpScores(bool withRound);

private:
    struct Penalty;

    CombatHandUI& Hand(bool local) const;
    bool HasClash() const;
    Routine Together(Routine first, Routine second);
    Routine OnBothHands(Routine (CombatHandUI::*step)());
    Routine ShowPenalties(Penalty penalty);
    void UpdateArenaScoreboard();
};
}
