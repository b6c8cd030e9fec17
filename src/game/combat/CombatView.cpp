/*
 * Drives the widgets around the mat and hands the fighters, clash, referee and voices to four
 * components on the same object. Those are added on creation, the widgets that depend on the kind
 * of fight are switched once start-up is over, and from then on each call shows or hides one piece
 * of the screen. Texts and counts are read from the match at the moment of the call, so a later
 * change shows only after another call. EndUI can interrupt any stage, and therefore clears them
 * all.
 */
#include "game/combat/CombatView.hpp"

#include "game/combat/Fight.hpp"
#include "game/combat/arena/GymManager.hpp"
#include "game/combat/emotes/CombatEmoteUI.hpp"
#include "game/combat/hand/CombatHandLocalUI.hpp"
#include "game/combat/hud/CombatBars.hpp"
#include "game/combat/hud/CombatCardInfoUI.hpp"
#include "game/combat/hud/CombatChanceUI.hpp"
#include "game/combat/hud/CombatEndUI.hpp"
#include "game/combat/hud/CombatReplayUI.hpp"
#include "game/combat/hud/CombatTimers.hpp"
#include "game/combat/view/CombatCamera.hpp"
#include "game/combat/view/CombatClashView.hpp"
#include "game/combat/view/CombatFightersView.hpp"
#include "game/combat/view/CombatRefereeView.hpp"
#include "game/combat/view/CombatVoices.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/core/startup/InitializerManager.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "game/tutorial/TutorialUtil.hpp"
#include "texts/common.hpp"

namespace Ferrowind
{
using namespace Fight;

namespace
{
// Seconds from the start of the replay to its sound.
constexpr float replayAudioDelay = 0.75f;

Routine LoadArena(Ref<Object> parent)
{
    const Ref<GymManager> gym = GymManager::Instance();
    // The first fight's lesson takes place in the competition hall whatever its match type, so it
    // is tested along with PVP before the other kinds.
    if (Match().Type() == TypeMatch::PVP || Match().GetTutorial() == Tutorial::FirstCombat)
        return gym->Load(GymManager::PVPGym, parent);
    if (Match().Type() == TypeMatch::PVA)
        return gym->LoadEvent(parent);
    return gym->Load(GymManager::PVEGym, parent);
}

// Adds up repeats, not cards: two cards of the stance with repeats of 3 and 1 count as 4.
int UsesLeft(const CardList& hand, CardCategory stance)
{
    int uses = 0;
    for (const CardPtr& card : hand)
        if (CardUtil::GetCategory(card->content.at->tp) == stance)
            uses += card->repeat;
    return uses;
}
}

DODU_COMPONENT(CombatView);

CombatFightersView& CombatView::Fighters() const
{
    return *GetComponent<CombatFightersView>();
}

CombatClashView& CombatView::Clash() const
{
    return *GetComponent<CombatClashView>();
}

CombatRefereeView& CombatView::Referee() const
{
    return *GetComponent<CombatRefereeView>();
}

CombatVoices& CombatView::Voices() const
{
    return *GetComponent<CombatVoices>();
}

// The four accessors dereference their component without a check, so nothing may call them before
// this has run.
void CombatView::OnCreate()
{
    GetObject().AddComponent<CombatFightersView>();
    GetObject().AddComponent<CombatClashView>();
    GetObject().AddComponent<CombatRefereeView>();
    GetObject().AddComponent<CombatVoices>();
    Model().stanceRectTransform->SetActive(false);
    Model().quickMatchStancePopup->SetActive(false);
}

Routine CombatView::SetContent()
{
    co_await StartUp();
    const bool isQuickLesson = Match().Type() == TypeMatch::PVL;
    // Until the first fight's lesson is finished, a PVT match keeps the fatigue titles and shows
    // no stances.
    const bool isLesson = Match().Type() == TypeMatch::PVT && TutorialUtil::TutorialFinished(Tutorial::FirstCombat);
    const bool showsStances = isLesson || isQuickLesson;
    Model().stanceRectTransform->SetActive(showsStances);
    for (const Ref<Widget>& title : Model().fatigueTitleGO)
        title->SetActive(!showsStances);
    Model().zirazivodBtn->SetActive(isQuickLesson);
    if (!IsAgainstPeople())
        Model().combatEmoteUI->Hide();
}

void CombatView::OnUpdate()
{
    if (Input::WasPressed() && Model().quickMatchStancePopup->IsActive())
    {
        viewedQuickMatchStance = true;
        Model().quickMatchStancePopup->SetActive(false);
    }
}

// The order matters: the gym finds its referee helper in SetProperties and yields no referee
// without it. The header is registered ahead of the first camera cut because the gym leaves a view
// unframed while it has no overlay.
Routine CombatView::SetGym()
{
    const Ref<GymManager> gym = GymManager::Instance();
    co_await LoadArena(Model().gymContainer);
    gym->SetProperties();
    co_await Referee().Load();
    gym->SetWayPoints();
    gym->KeepClearOf(Model().combatHeaderUI->GetWidget());
    CombatCamera::CutTo(MatchUtil::Constants::IDLE_CAMERAS(Situation::Standing, Position::All));
}

Routine CombatView::StartTimerUI()
{
    return Model().combatStartTimerUI->Show(Guard([this] { Referee().PlayRefereeCombatAnimation(); }));
}

void CombatView::HeaderUI()
{
    Model().combatHeaderUI->Show();
    // Outside a quick lesson the hint counts as seen from the start, so that waiting for it ends
    // at once. In PVL the flag stays false until OnUpdate notices a press.
    viewedQuickMatchStance = Match().Type() != TypeMatch::PVL;
    Model().quickMatchStancePopup->SetActive(!viewedQuickMatchStance);
}

void CombatView::FooterUI(bool enable)
{
    if (enable)
        Model().combatFooterUI->Show();
    else
        Model().combatFooterUI->Hide();
}

// The callback goes to the hand's own Show or Hide; the card info switches along with it and
// reports nothing.
void CombatView::HandLocalUI(bool enable, Action completeCallback)
{
    if (enable)
    {
        Model().combatHandLocalUI->Show(std::move(completeCallback));
        Model().combatCardInfoUI->Show();
        return;
    }
    Model().combatHandLocalUI->Hide(std::move(completeCallback));
    Model().combatCardInfoUI->Hide();
    Model().combatHandLocalUI->SwapToBody();
}

Routine CombatView::HandLocalUICR()
{
    // Turns the hand's completion callback into something a routine can await.
    Future<> shown;
    HandLocalUI(true, shown.Resolver());
    co_await shown;
}

void CombatView::ShowRemoteStances()
{
    const auto count = [](CardCategory stance) { return UsesLeft(Side(false).model.cs, stance); };
    Model().aText->SetText(std::to_string(count(CardCategory::Finalization)));
    Model().bText->SetText(std::to_string(count(CardCategory::Offensive)));
    Model().cText->SetText(std::to_string(count(CardCategory::Battle)));
    Model().eText->SetText(std::to_string(count(CardCategory::Control)));

    // Nobody ever runs out of defences.
    const int defences = count(CardCategory::Defensive);
    // A count of 3 is written as 3, but 0 becomes the infinity sign.
    Model().dText->SetText(defences == 0 ? Texts::common::infinite_token() : std::to_string(defences));
}

void CombatView::StartRoundUI()
{
    // Takes the place from the side's current model, whereas ShowLandedSituation reads the clash
    // result and so needs a clash to have happened.
    const MatchManagerModel& player = Side(true).model;
    Model().combatClashTimerUI->StartTimer(player.rd);
    SituationPositionUI(CardUtil::GetSituationLabel(player.sn), CardUtil::GetPositionLabel(player.ps));
}

void CombatView::ShowLandedSituation()
{
    // A submission leaves nowhere to name.
    if (const MatchManagerModel& result = Result(true); result.sn != Situation::Fim)
        SituationPositionUI(CardUtil::GetSituationLabel(result.sn), CardUtil::GetPositionLabel(result.ps));
}

void CombatView::SituationPositionUI(const std::string& situation, const std::string& position)
{
    // Without a position the situation stands alone; otherwise the position follows on a second
    // line between dashes.
    Model().situationPositionText->SetText(position.empty() ? situation : fmt::format("{}\n-{}-", situation, position));
}

void CombatView::StopRoundUI(bool stopCounter)
{
    Model().combatClashTimerUI->StopTimer(stopCounter);
}

Routine CombatView::ShowReplayUI()
{
    co_await Model().combatReplayUI->Show();
    // With no winning move to prepare, neither sound nor animation starts and the replay screen
    // closes again directly.
    if (Fighters().PrepareWinningMove())
    {
        replayAudio = StartRoutine(PlayAudioFinalizeReplay());
        const RoutineHandle replay = StartRoutine(Fighters().PlayFinalizeReplayAnimation());
        // The skip flag is never reset, so a skip that came before this point ends the wait
        // immediately.
        co_await Until([&] { return replaySkiped || !replay.IsRunning(); });
    }
    Model().combatReplayUI->Hide();
}

Routine CombatView::PlayAudioFinalizeReplay()
{
    co_await RealSeconds(replayAudioDelay);
    // Silencing comes first, or it would cut off the replay's own sound as well.
    SoundManager::Instance()->StopAllSources();
    SoundManager::Instance()->PlayEffect(Sound::FightSubmissionReplay, true);
}

// Stopping the sound routine first also covers an end within its 0.75 seconds of delay, when the
// effect would otherwise still start under the banner.
void CombatView::EndUI(Action completeCallback, const std::optional<std::string>& cause)
{
    // Nothing after the banner would stop the replay's loop.
    replayAudio.Stop();
    Voices().IDLEVoice(false);
    Voices().ClashVoice(false);

    // A surrender or a lost line can end the fight in the middle of any of these.
    Model().warningWaitOpponentUI->Hide();
    Model().combatStartTimerUI->SetActive(false);
    Model().combatChanceUI->SetActive(false);
    Model().vfxClashSparkLoop->SetActive(false);
    Model().quickMatchStancePopup->SetActive(false);
    Model().combatEmoteUI->Hide();
    // No callback is passed here: the caller's is kept for the end banner.
    HandLocalUI(false);
    Model().combatHandLocalUI->ClearTable();
    Model().combatHandRemoteUI->ClearTable();
    FooterUI(false);
    // Nobody has a round left to play.
    StopRoundUI(true);

    Model().combatEndUI->Show(std::move(completeCallback));
    // Reads the model and not the clash result, which does not exist if the fight ends before its
    // first clash.
    Model().combatEndUI->SetResult(Side(true).model.rs, Side(true).model.st, true);
    if (cause)
        Model().combatEndUI->SetCause(*cause);
}
}
