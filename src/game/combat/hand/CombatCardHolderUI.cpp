/*
 * Carries one card through a round, from the touch that picks it to the display of its result.
 * Touches change little here: they raise events, and the hand answers by calling SelectAction,
 * UnselectAction or PositionRotationAction. Three flags decide on input, and DisableAction clears
 * `enable` until another Setup. Travel moves the card's own widget, while the shake and the slide
 * under the result move the inner `cardHolder`, so the two kinds of motion don't disturb each
 * other.
 */
#include "game/combat/hand/CombatCardHolderUI.hpp"

#include "game/core/EventUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/match/ClashUtil.hpp"
#include "game/match/MatchConstants.hpp"
#include "texts/clash.hpp"

namespace Ferrowind
{
namespace
{
constexpr float raisedBy = 210;
constexpr float slideUnderResult = -220;
constexpr float panelSeconds = 0.5f;
constexpr float glowHoldSeconds = 0.25f;
constexpr float shakeReach = 5;
constexpr Vec2 shakeSeconds{0.025f, 0.1f};

// Stops just the fades of the widget, so a move of the same widget goes on.
Tween FadeTo(const Ref<Widget>& widget, float alpha, float seconds)
{
    Tween::Kill(widget, Tween::Channel::Opacity);
    return Tween::Fade(widget, alpha, seconds);
}
}

DODU_COMPONENT(CombatCardHolderUI);

void CombatCardHolderUI::Describe(Fields& fields)
{
    DODU_BIND(fields, holder, highlight, cardHolder, uses, result, infoGroup, fatiqueHolder, fatiqueText, fatigueRef,
              bonusHolder, bonusText, glowEffectGroup, glowImage, overGlowImage, bonusPathHelperLeft,
              bonusPathHelperRight, fatiquePathHelperLeft, fatiquePathHelperRight, bonusPathFollowHelper,
              fatiquePathFollowHelper);
    DODU_SETTINGS(fields, bonusWinColor, bonusLoseColor);
}

void CombatCardHolderUI::Setup(CardPtr cardData, bool takesInput)
{
    enable = takesInput;
    GetObject().SetName("Card " + cardData->itemId);
    uses->Setup(*cardData);
    uses->SetActive(enable);
    cardUI = CardUI::Create(cardHolder);
    // The pointer is given away here, so the name and the uses have to be set before.
    cardUI->Setup(std::move(cardData)).Affinity(true);
    cardUI->GetObject().SetAsFirstSibling();
}

void CombatCardHolderUI::OnTap(const Touch&)
{
    // A touch that is dragging the card doesn't also select it.
    if (CanSelect() && !dragOffset)
        EventUtil::Combat::OnCardSelected.Raise(this);
}

void CombatCardHolderUI::OnDragBegin(const Touch& touch)
{
    if (!CanDrag())
        return;
    // A move still under way would fight the finger for the card.
    Tween::Kill(GetWidget(), Tween::Channel::Transform);
    // Keeps the card from jumping to the finger. With the card at (500, 200) and a touch at (520,
    // 230) the offset is (-20, -30), and a finger at (600, 400) puts the card at (580, 370).
    dragOffset = GetWidget().CanvasPosition() - touch.start;
    GetObject().SetAsLastSibling();
    Highlight(true);
    EventUtil::Combat::OnCardDragStart.Raise(this);
}

void CombatCardHolderUI::OnDrag(const Touch& touch)
{
    // Checked at each step, so a card that is disabled in mid-drag stops following the finger.
    if (CanDrag() && dragOffset)
        GetWidget().SetCanvasPosition(touch.position + *dragOffset);
}

void CombatCardHolderUI::OnDragEnd(const Touch&)
{
    // The offset is cleared first, whatever follows, so that no drag outlives its touch. A card
    // disabled meanwhile raises neither event.
    if (!std::exchange(dragOffset, std::nullopt) || !CanDrag())
        return;
    // On a screen 1080 high the card has to be above 540: at 541 it is played, at 540 it goes back
    // to the hand.
    if (GetWidget().CanvasPosition().y > std::floor(Display::Size().y / 2))
        PlayAction();
    else
        EventUtil::Combat::OnCardDragEnd.Raise(this);
}

void CombatCardHolderUI::PositionRotation(Vec2 position, float degrees)
{
    // SelectAction and UnselectAction measure from this slot, so the card finds its place again
    // however far it was dragged.
    startPosition = position;
    GetWidget().SetAnchoredPosition(position);
    GetWidget().SetAngle(degrees);
}

void CombatCardHolderUI::SelectAction()
{
    Highlight(true);
    MoveTo(startPosition + Vec2(0, raisedBy)).OnComplete(this, [this] { selected = true; });
}

void CombatCardHolderUI::UnselectAction()
{
    Highlight(false);
    MoveTo(startPosition);
}

void CombatCardHolderUI::PlayAction()
{
    // Comes before the event, because the hand tells a played card from a raised one by TakesInput
    // being false.
    DisableAction();
    EventUtil::Combat::OnCardPlayed.Raise(this);
}

void CombatCardHolderUI::DisableAction()
{
    enable = false;
    uses->SetActive(false);
    Highlight(false);
}

void CombatCardHolderUI::Highlight(bool on)
{
    FadeTo(highlight, on ? 1 : 0, moveSeconds);
}

Tween CombatCardHolderUI::MoveTo(Vec2 anchoredPosition)
{
    Tween::Kill(GetWidget(), Tween::Channel::Transform);
    return Tween::Move(GetWidget(), anchoredPosition, moveSeconds);
}

Tween CombatCardHolderUI::FlyTo(Vec2 position, float seconds)
{
    // A card whose spin is cut short would stay askew.
    Tween::Kill(GetWidget(), Tween::Channel::Transform);
    GetWidget().SetAngle(0);
    return Tween::MoveWorld(GetWidget(), Vec3(position, 0), seconds);
}

// The order matters: FlyTo stops all transform tweens and sets the angle to 0, so a spin begun
// before it would be lost. A full number of turns, such as 720 degrees, leaves the card upright.
void CombatCardHolderUI::PositionRotationAction(Vec2 position, float degrees)
{
    FlyTo(position);
    Tween::Rotate(GetWidget(), {0, 0, degrees}, moveSeconds);
}

// Can be called again at any time: the old shake ends first, so two never run together. The
// routine is stopped before its tween, and the card is put back to the middle because the shake
// may leave it anywhere within its reach.
void CombatCardHolderUI::ConflictAction(bool start)
{
    conflictActionCR.Stop();
    Tween::Kill(cardHolder);
    cardHolder->SetAnchoredPosition(Vec2(0));
    FadeTo(infoGroup, start ? 1 : 0, panelSeconds);
    if (bonusShowing)
        FadeTo(bonusHolder, start ? 1 : 0, panelSeconds);
    if (start)
        conflictActionCR = StartRoutine(ShakeCR());
}

// Runs until ConflictAction stops it. Each step aims at a point near the resting place and not
// near the last point, so the card stays within 5 units on either axis and doesn't drift off.
Routine CombatCardHolderUI::ShakeCR()
{
    while (true)
    {
        const Vec2 offset{Rng().Range(-shakeReach, shakeReach), Rng().Range(-shakeReach, shakeReach)};
        co_await Tween::Move(cardHolder, offset, Rng().Range(shakeSeconds.x, shakeSeconds.y));
    }
}

void CombatCardHolderUI::FatiqueAction(float value)
{
    fatiqueText->SetText(Texts::clash::fatigue_value_text(ClashUtil::FatiqueToDisplay(value)));
    fatiqueHolder->SetActive(true);
}

Routine CombatCardHolderUI::WinBonusAction(float value)
{
    // Nothing here fades the bonus in; this flag makes ConflictAction do so, and it therefore has
    // to be set before the shake starts.
    bonusShowing = true;
    PlayEffect(Sound::FightStanceSuperiorityAppears);
    bonusText->SetText(Texts::clash::bonus_value_text(ClashUtil::ClashBonusToDisplay(value)));
    co_await StanceGlow(bonusWinColor, cardUI->VfxUp());
}

Routine CombatCardHolderUI::LoseBonusAction()
{
    return StanceGlow(bonusLoseColor, cardUI->VfxDown());
}

void CombatCardHolderUI::HideBonusAction()
{
    // With the flag down, a later ConflictAction leaves the bonus hidden.
    bonusShowing = false;
    FadeTo(bonusHolder, 0, moveSeconds);
}

// Needs two colours, inner and outer, as at() throws for a missing one. The list is a copy, so
// moving it on leaves the card's settings whole. With `panelSeconds` the flash takes 0.5 + 0.25 +
// 0.5 = 1.25 s, and the arrows stay on afterwards.
Routine CombatCardHolderUI::StanceGlow(std::vector<Color> colors, Ref<Widget> arrows)
{
    Tween::Tint(cardUI->AffinityImage(), colors.at(0), panelSeconds);
    Tween::Tint(cardUI->AffinityGlowImage(), colors.at(1), panelSeconds);
    arrows->SetActive(true);
    co_await FlashCR(std::move(colors), panelSeconds);
}

Routine CombatCardHolderUI::FlashCR(std::vector<Color> colors, float fadeSeconds)
{
    glowImage->SetTint(colors.at(0));
    overGlowImage->SetTint(colors.at(1));
    co_await FadeTo(glowEffectGroup, 1, fadeSeconds);
    co_await FadeTo(glowEffectGroup, 0, fadeSeconds).Delay(glowHoldSeconds);
}

Routine CombatCardHolderUI::ShowBonusAnimation(bool left)
{
    PlayEffect(Sound::FightStanceSuperiorityImpact);
    // Both impacts flash the same glow, so an earlier flash has to end before the next one. The
    // caller waits for the flight alone; the flash runs beside it.
    flashCR.Stop();
    flashCR = StartRoutine(FlashCR(bonusWinColor, moveSeconds));
    co_await bonusPathFollowHelper->Play((left ? bonusPathHelperLeft : bonusPathHelperRight)->GetPoints());
}

Routine CombatCardHolderUI::ShowFatiqueAnimation(bool left)
{
    PlayEffect(Sound::FightFatigueImpact);
    flashCR.Stop();
    flashCR = StartRoutine(FlashCR(bonusLoseColor, moveSeconds));
    co_await fatiquePathFollowHelper->Play((left ? fatiquePathHelperLeft : fatiquePathHelperRight)->GetPoints());
}

Routine CombatCardHolderUI::SuccessRatioWinAction(int successRatio, bool local)
{
    // Not awaited, so that the card sinks while its panel rises. `successRatio` picks the row of
    // the card and the sprite of the panel alike, so both need an entry for it.
    Tween::MoveY(cardHolder, slideUnderResult, moveSeconds);
    co_await result->Show(GetCardData()->content.rs.at(successRatio), successRatio, local);
    co_await Seconds(MatchUtil::Constants::WAIT_TIME_SUCCESS_RATIO);
}

Routine CombatCardHolderUI::SuccessRatioLoseAction()
{
    co_await Tween::MoveY(cardHolder, slideUnderResult, moveSeconds);
}

Routine CombatCardHolderUI::SuccessRatioAnimationAction(Ref<CombatPointsAdvantagePenaltyUI> scoreboard)
{
    // Sends the gains that the panel kept from SuccessRatioWinAction, which has to come first.
    return result->FlyGains(scoreboard);
}

Routine CombatCardHolderUI::HideResultWinLoseAction()
{
    Tween::MoveY(cardHolder, 0, moveSeconds);
    co_await result->Hide();
}
}
