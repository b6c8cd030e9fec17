#pragma once

#include "fight/MatchManagerModel.hpp"
#include "game/combat/cards/CardPenaltyUI.hpp"
#include "game/combat/hand/CombatCardHolderUI.hpp"

namespace Ferrowind
{
struct MatchSide;

/// One side's played card on its way through a clash. The view runs each step on both hands side by side, in the order
/// below; a step that does not apply to this side ends at once.
class CombatHandUI : public UIBase
{
public:
    using Scoreboard = Ref<CombatPointsAdvantagePenaltyUI>;

    /// The card that is raised, dragged or played; null for none.
    const Ref<CombatCardHolderUI>& CurrentCard() const { return combatCardHolderUI; }

    // What the round's result gives this hand to show.
    bool HasSkipPenalty() const { return Result().np; }
    bool HasDefensePenalty() const { return Result().dp; }
    /// Either card's stance beats the other's.
    bool HasBonus() const;
    /// Both played, and it is no draw.
    bool HasClash() const;
    bool IsWinner() const { return BothPlayed() && Result().wn; }

    /// Makes the cards that the round's result needs, off the screen.
    virtual void Prepare();

    /// The penalty card stays until `HideSkipPenalty`.
    Routine ShowSkipPenalty(Scoreboard scoreboard);
    Routine ShowDefensePenalty(Scoreboard scoreboard);
    Routine ShowBonus();
    void ShowFatique();
    Routine ClashCard();
    Routine ShowClashBonusAnimation();
    Routine ShowClashFatiqueAnimation();
    /// Calls `updateCompleteCallback` when the count has arrived, a second before it ends; without a clash, never.
    Routine ShowCardBuild(Action updateCompleteCallback = {});
    void WinLoseCard();
    Routine SuccessRatio();
    Routine WaitClashAnimationUI();
    Routine SuccessRatioAnimation(Scoreboard scoreboard);
    Routine HideResultWinLose();
    Routine DestroyCard();
    Routine HideCard();
    Routine HideSkipPenalty();

    /// When the fight ends in the middle of a round: the cards on the table fade, so that none lies under the result.
    void ClearTable();

    void Describe(Fields& fields) override;

protected:
    explicit CombatHandUI(bool local) : local(local) {}

    const MatchSide& Side() const;
    const MatchSide& OtherSide() const;
    Vec2 PlayPosition() const { return cardPosition->CanvasPosition(); }
    /// Beyond this side's edge of the screen.
    Vec2 StartPosition() const;

    /// A holder under `parent` that shows the card and its power.
    Ref<CombatCardHolderUI> MakeHolder(const CardPtr& card, const Ref<Widget>& parent) const;

    Ref<Widget> body; ///< Keeps the played card and the penalty card; as large as the screen.
    Ref<CombatCardHolderUI> combatCardHolderUI;

private:
    const MatchManagerModel& Result() const;
    bool BothPlayed() const;
    Routine ShowPenalty(std::string reason, Scoreboard scoreboard);
    Routine HidePenalty();

    bool local;
    Ref<Widget> cardPosition;
    Ref<Widget> cardCenter;
    Ref<Widget> penaltyExit;
    Template cardDestroyUIPrefab;
    Ref<CardPenaltyUI> cardPenaltyUI;
};

/// The opponent's side, of which only the played card is ever seen.
class CombatHandRemoteUI : public CombatHandUI
{
public:
    CombatHandRemoteUI() : CombatHandUI(false) {}

    void Prepare() override;

    /// Flies the played card in.
    Routine ShowCard();
};
}
