#pragma once

#include "fight/Pacing.hpp"
#include "game/combat/cards/CardUI.hpp"
#include "game/combat/cards/CardUsesUI.hpp"
#include "game/combat/hand/CardResultUI.hpp"

namespace Ferrowind
{
/// One card on the fight screen, for one round. It turns taps and drags into the events of `EventUtil::Combat`, moves
/// where its hand says, and carries the effects of the clash.
class CombatCardHolderUI : public Component, public TapListener, public DragListener
{
public:
    static constexpr auto templateAddress = "UI/Combat/CombatCardHolderUI.xml";
    static constexpr float moveSeconds = Pacing::cardMoveSeconds;

    /// With `enable` it takes input and shows the uses that are left. Its object is named "Card <item id>".
    void Setup(CardPtr cardData, bool enable);
    void CardBuild(float value, int extra = 0) { cardUI->CardBuild(value, extra); }

    const Ref<CardUI>& GetCardUI() const { return cardUI; }
    const CardPtr& GetCardData() const { return cardUI->GetCardData(); }
    CardType Type() const { return GetCardData()->content.at->tp; }
    const Ref<Widget>& FatigueRef() const { return fatigueRef; }

    // In the hand.

    /// Puts it on its slot at once.
    void PositionRotation(Vec2 position, float degrees);
    void SelectAction();
    void UnselectAction();
    /// True from the end of its first rise on.
    bool Selected() const { return selected; }

    /// Plays it as a drag above the middle of the screen does.
    void PlayAction();
    void DisableAction();
    bool TakesInput() const { return enable; }
    void EnableSelect(bool value) { enableSelect = value; }
    void EnableDrag(bool value) { enableDrag = value; }
    bool CanSelect() const { return enable && enableSelect; }
    bool CanDrag() const { return enable && enableDrag; }
    bool IsDragged() const { return dragOffset.has_value(); }

    /// The frame behind the face; the face stays.
    void ShowHolder(bool show) { holder->SetActive(show); }

    // Once played.

    /// Flies to a place on the canvas, in place of any other move.
    Tween FlyTo(Vec2 position, float seconds = moveSeconds);
    void PositionRotationAction(Vec2 position, float degrees);

    /// Starts or ends the shake, and with it shows or hides the fatigue and the bonus.
    void ConflictAction(bool start);
    void FatiqueAction(float value);
    Routine WinBonusAction(float value);
    Routine LoseBonusAction();
    void HideBonusAction();
    /// The bonus or the fatigue flies into the card's power; `left` for the player's own card.
    Routine ShowBonusAnimation(bool left);
    Routine ShowFatiqueAnimation(bool left);

    /// The card slides down, the winner's from under its result.
    Routine SuccessRatioWinAction(int successRatio, bool local);
    Routine SuccessRatioLoseAction();
    Routine SuccessRatioAnimationAction(Ref<CombatPointsAdvantagePenaltyUI> scoreboard);
    Routine HideResultWinLoseAction();

    void Describe(Fields& fields) override;

private:
    void OnTap(const Touch& touch) override;
    void OnDragBegin(const Touch& touch) override;
    void OnDrag(const Touch& touch) override;
    void OnDragEnd(const Touch& touch) override;

    Tween MoveTo(Vec2 anchoredPosition);
    void Highlight(bool on);
    Routine ShakeCR();
    Routine StanceGlow(std::vector<Color> colors, Ref<Widget> arrows);
    Routine FlashCR(std::vector<Color> colors, float fadeSeconds);

    Ref<Widget> holder;
    Ref<Widget> highlight;
    Ref<Widget> cardHolder;
    Ref<CardUsesUI> uses;
    Ref<CardResultUI> result;
    Ref<Widget> infoGroup;
    Ref<Widget> fatiqueHolder;
    Ref<Text> fatiqueText;
    Ref<Widget> fatigueRef;
    Ref<Widget> bonusHolder;
    Ref<Text> bonusText;
    Ref<Widget> glowEffectGroup;
    Ref<Widget> glowImage;
    Ref<Widget> overGlowImage;
    std::vector<Color> bonusWinColor; ///< The inner glow, then the outer.
    std::vector<Color> bonusLoseColor;
    Ref<TweenPathHelper> bonusPathHelperLeft;
    Ref<TweenPathHelper> bonusPathHelperRight;
    Ref<TweenPathHelper> fatiquePathHelperLeft;
    Ref<TweenPathHelper> fatiquePathHelperRight;
    Ref<TweenPathFollowHelper> bonusPathFollowHelper;
    Ref<TweenPathFollowHelper> fatiquePathFollowHelper;

    Ref<CardUI> cardUI;
    Vec2 startPosition{0};
    std::optional<Vec2> dragOffset; ///< From the finger to the card, while it is dragged.
    bool selected = false;
    bool enable = false;
    bool enableSelect = true;
    bool enableDrag = true;
    bool bonusShowing = false;
    RoutineHandle conflictActionCR;
    RoutineHandle flashCR;
};
}
