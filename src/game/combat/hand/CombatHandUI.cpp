/*
 * Moves one side's played card, and a penalty card when the round calls for one, through the steps
 * of a clash. The steps read the round from the MatchManager entities of both sides and act on
 * combatCardHolderUI and cardPenaltyUI. Prepare must run before the penalty steps, because it
 * makes the card that they move. Most later steps first ask BothPlayed or HasClash, which also
 * keeps them from using a holder that was never made. HideCard ends the path by flying the card
 * out and clearing the holder.
 */
#include "game/combat/hand/CombatHandUI.hpp"

#include "fight/Pacing.hpp"
#include "game/combat/cards/CardDestroyUI.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/match/ClashUtil.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/MatchUtil.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "texts/clash.hpp"

namespace Ferrowind
{
namespace
{
constexpr float offScreen = 500;
constexpr float penaltyLeaveSeconds = 0.5f;
constexpr float tableFadeSeconds = 0.25f;
constexpr float explosionSoundDelay = 1;

// The reason gets a second line only for the first and second penalty. With penalties at 1 it
// names the advantage, at 2 the points, and with any other count the reason stands alone.
std::string PenaltyMessage(std::string reason, int penalties)
{
    if (penalties == 1)
        return reason + " \n" + Texts::clash::penaltyadv_token();
    if (penalties == 2)
        return reason + " \n" + Texts::clash::penaltypoints_token();
    return reason;
}

Routine PlayExplosionSound()
{
    // The wait sits in a routine of its own, so that DestroyCard can start it as a task and go on
    // with the explosion at once.
    co_await Seconds(explosionSoundDelay);
    PlayEffect(Sound::ExplosionCard);
}
}

DODU_COMPONENT(CombatHandRemoteUI);

void CombatHandUI::Describe(Fields& fields)
{
    DODU_BIND(fields, body, cardPosition, cardCenter, penaltyExit, cardDestroyUIPrefab);
}

const MatchSide& CombatHandUI::Side() const
{
    // The entity is looked up on each call and dereferenced unchecked, so the match must exist and
    // hold both sides before any step runs.
    return *MatchManager::Instance()->Entity(local);
}

const MatchSide& CombatHandUI::OtherSide() const
{
    return *MatchManager::Instance()->Entity(!local);
}

const MatchManagerModel& CombatHandUI::Result() const
{
    // The round's result must already be filled in for this side; the steps that look across need
    // the other side's too.
    return Side().clashResult.value();
}

bool CombatHandUI::BothPlayed() const
{
    return Result().hc && OtherSide().clashResult.value().hc;
}

bool CombatHandUI::HasBonus() const
{
    // True on both hands as soon as one side has a bonus, so that the other hand can show its loss
    // at the same time.
    return BothPlayed() && (Side().clashData.value().ls > 0 || OtherSide().clashData.value().ls > 0);
}

bool CombatHandUI::HasClash() const
{
    return BothPlayed() && Result().rr != ResolutionMatch::Draw;
}

Vec2 CombatHandUI::StartPosition() const
{
    // The height is that of the play position, so the card flies in level. On a body 1920 wide the
    // local card starts at x -500 and the remote one at 2420.
    return {local ? -offScreen : body->Width() + offScreen, PlayPosition().y};
}

Ref<CombatCardHolderUI> CombatHandUI::MakeHolder(const CardPtr& card, const Ref<Widget>& parent) const
{
    const auto holder =
        Content::Current().LoadTemplate(CombatCardHolderUI::templateAddress).Instantiate<CombatCardHolderUI>(parent);
    holder->Setup(card, local);
    // The power depends on both fighters: this side's avatar goes in first, then the opponent's.
    holder->CardBuild(ClashUtil::CardAndBuild(*card, Side().model.at, OtherSide().model.at, local));
    return holder;
}

void CombatHandUI::Prepare()
{
    // Without a penalty no card is made and cardPenaltyUI stays as it was, which is what
    // HideSkipPenalty tests.
    if (!HasSkipPenalty() && !HasDefensePenalty())
        return;
    cardPenaltyUI = Content::Current().LoadTemplate(CardPenaltyUI::templateAddress).Instantiate<CardPenaltyUI>(body);
    cardPenaltyUI->GetWidget().SetCanvasPosition(StartPosition());
}

Routine CombatHandUI::ShowPenalty(std::string reason, Scoreboard scoreboard)
{
    // The text is set while the card is still off the screen. The scoreboard animation comes last,
    // after the player has had time to read it.
    cardPenaltyUI->Setup(PenaltyMessage(std::move(reason), Side().model.pn));
    co_await Tween::MoveWorld(cardPenaltyUI->GetWidget(), Vec3(PlayPosition(), 0), CombatCardHolderUI::moveSeconds);
    co_await Seconds(MatchUtil::Constants::WAIT_TIME_AFTER_SHOW_SKIP_PENALTY_CARD);
    co_await cardPenaltyUI->PenaltyAnimationAction(scoreboard, local);
}

Routine CombatHandUI::HidePenalty()
{
    co_await Tween::MoveWorld(cardPenaltyUI->GetWidget(), penaltyExit->Position(), penaltyLeaveSeconds);
    cardPenaltyUI->DestroyObject();
}

Routine CombatHandUI::ShowSkipPenalty(Scoreboard scoreboard)
{
    if (HasSkipPenalty())
        co_await ShowPenalty(Texts::clash::nocard_token(), scoreboard);
}

Routine CombatHandUI::HideSkipPenalty()
{
    // Asks for the card itself rather than for the result's flag, so a round that made no penalty
    // card passes straight through.
    if (cardPenaltyUI)
        co_await HidePenalty();
}

Routine CombatHandUI::ShowDefensePenalty(Scoreboard scoreboard)
{
    if (!HasDefensePenalty())
        co_return;
    // Unlike the skip penalty, this one comes and goes within a single step.
    co_await ShowPenalty(Texts::clash::penalitydefense_token(), scoreboard);
    co_await HidePenalty();
}

Routine CombatHandUI::ShowBonus()
{
    if (!HasBonus())
        co_return;
    // HasBonus has already held for one of the sides. If this side's value is 0, the bonus is the
    // opponent's and this card shows the loss.
    if (const float bonus = Side().clashData->ls; bonus > 0)
        co_await combatCardHolderUI->WinBonusAction(bonus);
    else
        co_await combatCardHolderUI->LoseBonusAction();
}

void CombatHandUI::ShowFatique()
{
    if (BothPlayed() && Side().clashData.value().ef > 0)
        combatCardHolderUI->FatiqueAction(Side().clashData->ef);
}

Routine CombatHandUI::ClashCard()
{
    if (!HasClash())
        co_return;
    // Each card stops half its width to its own side of the centre: at 200 wide, the local one 100
    // to the left and the remote one 100 to the right.
    const float halfWidth = combatCardHolderUI->GetWidget().Width() / 2;
    const Vec2 meeting = cardCenter->CanvasPosition() + Vec2(local ? -halfWidth : halfWidth, 0);
    co_await combatCardHolderUI->FlyTo(meeting, Pacing::clashBumpSeconds).SetEase(Ease::InSine);
    combatCardHolderUI->ConflictAction(true);
    co_await Seconds(MatchUtil::Constants::WAIT_TIME_AFTER_CLASH_CARD);
}

Routine CombatHandUI::ShowClashBonusAnimation()
{
    if (BothPlayed() && Side().clashData.value().ls > 0)
        co_await combatCardHolderUI->ShowBonusAnimation(local);
}

Routine CombatHandUI::ShowClashFatiqueAnimation()
{
    if (BothPlayed())
        co_await combatCardHolderUI->ShowFatiqueAnimation(local);
}

Routine CombatHandUI::ShowCardBuild(Action updateCompleteCallback)
{
    if (!HasClash())
        co_return;
    const MatchManagerClashModel clash = Side().clashData.value();

    // A win by less than the numbers can show is shown as a win by one.
    const bool looksEven = CardUtil::ToBase1000(clash.fp) == CardUtil::ToBase1000(OtherSide().clashData.value().fp);
    // If both final values come out equal in base 1000, the winner's count gets 1 on top and the
    // loser's gets 0, so the numbers agree with the result.
    const int extra = looksEven && Result().rr == ResolutionMatch::Win ? 1 : 0;
    // The holder is captured by value, so the callback keeps its own reference while the count
    // runs.
    const auto show = [card = combatCardHolderUI, extra](float value) { card->CardBuild(value, extra); };
    // Puts the starting value on the card before the count begins.
    show(clash.cb);
    co_await ClashUtil::CardBuildLerpBetweenValues(clash.cb, clash.fp, show, std::move(updateCompleteCallback));
}

void CombatHandUI::WinLoseCard()
{
    if (!BothPlayed())
        return;
    combatCardHolderUI->ConflictAction(false);
    // The flight is not awaited, so the step returns while the card still moves. The winner takes
    // the centre and any other card goes back to its play position.
    combatCardHolderUI->FlyTo(IsWinner() ? cardCenter->CanvasPosition() : PlayPosition());
}

Routine CombatHandUI::SuccessRatio()
{
    // Comes before the clash test, so that the bonus display also goes away after a draw.
    if (combatCardHolderUI)
        combatCardHolderUI->HideBonusAction();
    if (!HasClash())
        co_return;
    if (IsWinner())
        co_await combatCardHolderUI->SuccessRatioWinAction(Result().sr, local);
    else
        co_await combatCardHolderUI->SuccessRatioLoseAction();
}

Routine CombatHandUI::WaitClashAnimationUI()
{
    // The winner stands in the centre after WinLoseCard. Only x changes here: it returns to its
    // own side at the height it has now.
    if (IsWinner())
        co_await combatCardHolderUI->FlyTo({PlayPosition().x, combatCardHolderUI->GetWidget().CanvasPosition().y});
}

Routine CombatHandUI::SuccessRatioAnimation(Scoreboard scoreboard)
{
    // A submission on either side's result rules the animation out, even for the winner.
    const bool submitted = Result().sn == Situation::Fim || OtherSide().clashResult.value().sn == Situation::Fim;
    if (HasClash() && IsWinner() && !submitted)
        co_await combatCardHolderUI->SuccessRatioAnimationAction(scoreboard);
}

Routine CombatHandUI::HideResultWinLose()
{
    if (BothPlayed())
        co_await combatCardHolderUI->HideResultWinLoseAction();
}

Routine CombatHandUI::DestroyCard()
{
    if (!BothPlayed() || !MatchUtil::VerifyDestroyCard(*Side().card, local))
        co_return;
    // Only the local hand starts the sound, and it does not hold up the animation below.
    if (local)
        StartTask(PlayExplosionSound());
    const auto explosion = cardDestroyUIPrefab.Instantiate<CardDestroyUI>(body);
    explosion->GetObject().SetPosition(combatCardHolderUI->GetObject().Position());
    // The explosion decides when the card disappears. The card is only made inactive, so the
    // holder remains for HideCard to destroy.
    co_await explosion->SetupCR([card = combatCardHolderUI] { card->SetActive(false); });
}

void CombatHandUI::ClearTable()
{
    // Faded rather than destroyed: a step of the round may still be moving them.
    Tween::Fade(body, 0, tableFadeSeconds);
}

Routine CombatHandUI::HideCard()
{
    if (!combatCardHolderUI)
        co_return;
    co_await combatCardHolderUI->FlyTo(StartPosition());
    // The member is cleared before the object is destroyed, so CurrentCard gives null from then on
    // and a second call ends at once.
    std::exchange(combatCardHolderUI, nullptr)->DestroyObject();
}

void CombatHandRemoteUI::Prepare()
{
    // The opponent may have played nothing. Then no holder is made, and ShowCard and HideCard end
    // at once.
    if (const CardPtr& card = Side().card)
    {
        combatCardHolderUI = MakeHolder(card, body);
        combatCardHolderUI->GetWidget().SetCanvasPosition(StartPosition());
    }
    // The base adds the penalty card, which a side can need with or without a played card.
    CombatHandUI::Prepare();
}

Routine CombatHandRemoteUI::ShowCard()
{
    if (combatCardHolderUI)
        co_await combatCardHolderUI->FlyTo(PlayPosition());
}
}
