/*
 * Runs a fight from the loading of the scene to the route out of it. BeginCR starts StateCR, which
 * sets the stage, deals hands and plays rounds, and next to it one watcher for each way the match
 * can end. The rounds advance by awaiting the match's barriers, while the event listeners pass the
 * player's choices to the local side. The first watcher to reach End stops the other routines and
 * opens the result, from which EndGame saves progress and leaves. `end`, `upload` and
 * `roundPending` tell these parallel routines how far the others have come.
 */
#include "game/combat/CombatController.hpp"

#include "base/Log.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/combat/Fight.hpp"
#include "game/combat/controller/CardUpload.hpp"
#include "game/combat/hand/CombatCardHolderUI.hpp"
#include "game/combat/hud/CombatTimers.hpp"
#include "game/combat/view/CombatClashView.hpp"
#include "game/combat/view/CombatFightersView.hpp"
#include "game/combat/view/CombatVoices.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/routing/RouteManager.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/core/startup/InitializerManager.hpp"
#include "game/match/MatchUtil.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "game/tutorial/TutorialUtil.hpp"
#include "game/tutorial/fight/FirstFightCoach.hpp"
#include "game/tutorial/lessons/LessonCoach.hpp"
#include "texts/clash.hpp"
#include "texts/common.hpp"
#include "texts/match.hpp"

namespace Ferrowind
{
using namespace Fight;

namespace
{
/// How long the player waits for the next hand before a banner says why.
constexpr float patienceSeconds = 3;

bool AnyoneWentForTheFinish()
{
    return std::ranges::any_of(bothSides, [](bool local) {
        // A side may have no card, which counts as no attempt.
        const CardPtr& card = Side(local).card;
        return card && CardUtil::IsFinish(card->content.at->tp);
    });
}
}

DODU_COMPONENT(CombatController);

void CombatController::OnStart()
{
    // Both coaches are looked up before BeginCR starts, since the routines call them without a
    // check.
    coach = GetComponent<FirstFightCoach>();
    lessonCoach = GetComponent<LessonCoach>();
    AddListeners();
    StartRoutine(BeginCR());
}

void CombatController::OnDestroy()
{
    loadModal.reset();
    SoundManager::StopSource(Model().musicSource);
}

Routine CombatController::BeginCR()
{
    co_await StartUp();
    if (Match().Type() == TypeMatch::PVP)
        StartTask(TutorialUtil::Finish(Tutorial::PVPFinishedFinger));
    loadModal.emplace();
    SoundManager::Instance()->PlaySource(Sound::Fight, Model().musicSource);

    // The handle has to be set before the watchers start, because WatchEnd awaits it and End stops
    // it.
    stateCR = StartRoutine(StateCR());
    for (const auto barrier : {&MatchManager::EndPoint, &MatchManager::EndFinalized, &MatchManager::EndSurrender,
                               &MatchManager::EndDisqualified, &MatchManager::EndDisconnection})
        StartRoutine(WatchEnd((Match().*barrier)()));
}

Routine CombatController::StateCR()
{
    try
    {
        // Leaving the loop of rounds returns without giving up, as the watchers close a fight that
        // has ended. A stage that can't be set, or an exception from any step, falls through to
        // GiveUp instead.
        if (co_await SetStage())
        {
            co_await OpenFight();
            co_await DealFirstHand();
            while (co_await PlayRound())
                co_await DealNextHand();
            co_return;
        }
    }
    catch (const std::exception& failure)
    {
        Log::Error("The fight cannot go on: {}", failure.what());
    }
    // Without a fighter or a card to show, both players would wait for ever.
    GiveUp(Texts::match::fail_setup_match_token());
}

// This doesn't open the result itself. It keeps the cause for End to show and cancels the match;
// once the end has been reached, the cause no longer changes.
void CombatController::GiveUp(std::string cause)
{
    if (!end)
        endCause = std::move(cause);
    Match().CancelMatch();
}

Task<bool> CombatController::SetStage()
{
    MatchManagerEntity& player = Side(true);
    player.StartGame(
        CardUtil::UpdateLocalCappedCard(MatchUtil::GetCardsInHand(player.cards, player.model.sn, player.model.ps)));
    co_await View().SetGym();
    co_await Match().StartGame();
    View().ShowRemoteStances();
    Match().GetProgression().StartMatchHistory();
    // The second avatar is loaded only if the first one was, and a false from either makes StateCR
    // give up.
    co_return co_await View().Fighters().LoadAvatar(true) && co_await View().Fighters().LoadAvatar(false);
}

Routine CombatController::OpenFight()
{
    CombatFightersView& fighters = View().Fighters();
    const TutorialEnviroment lesson = TutorialManager::Instance()->Enviroment();
    // Only a PVT match whose lesson begins in another situation skips the pre-animation and the
    // greeting, and goes straight to the lesson's pose.
    const bool startsStanding = Match().Type() != TypeMatch::PVT || lesson.situation == Situation::Standing;

    // The wipe stays closed until the fighters have settled into their first pose.
    Future<> settled;
    if (startsStanding)
        fighters.PlayAvatarsPreAnimation(settled.Resolver());
    else
        fighters.PlayAvatarsIDLEAnimation(lesson.situation, lesson.position, settled.Resolver());
    loadModal.reset();
    co_await settled;
    EventUtil::Scene::OnSceneLoaded.Raise();
    // The greeting would otherwise play while the route is still loading.
    co_await Until([] { return !RouteManager::Instance()->IsLoading(); });
    co_await View().StartTimerUI();

    if (startsStanding)
    {
        co_await fighters.PlayAvatarsGreatingAnimation();
        fighters.PlayAvatarsIDLEAnimation();
    }
}

Routine CombatController::DealFirstHand()
{
    co_await coach->SignInTutorial();
    co_await coach->WhoYouTutorial();
    View().HeaderUI();
    co_await Until([this] { return View().ViewedQuickMatchStance(); });
    View().StartRoundUI();
    co_await View().HandLocalUICR();

    // A turn that was skipped before its hand had arrived would leave that hand on the screen.
    View().FooterUI(true);

    co_await TeachLesson(LessonRound::Moment::FirstHand);
    co_await coach->CardSelectTutorial();
    co_await coach->CardIntroTutorial();
    co_await coach->CardDragTutorial();
}

// Returns only if the lesson lets the fight go on. Otherwise it takes the player out of the scene.
Routine CombatController::TeachLesson(LessonRound::Moment moment)
{
    if (!co_await lessonCoach->Speak(moment))
        co_return;
    View().StopRoundUI(true);
    GoToEndAction(Match().GetTutorial());
    // The next scene is already on its way, so the caller is held here for good and can't deal a
    // hand or start a replay meanwhile.
    co_await Until([] { return false; });
}

// Forgets the card raised in the last round, waits until the match has the round's cards, and then
// clears away what belonged to the choosing: the clock, the waiting banner and an open surrender
// question.
Routine CombatController::AwaitCards()
{
    combatCardHolderUI = nullptr;
    View().Voices().IDLEVoice(true);
    co_await Match().StartRound();
    View().StopRoundUI(true);
    Model().warningWaitOpponentUI->Hide();
    Model().zirazivodBtn->SetActive(false);
    CloseSurrenderModal();
}

// Plays one round from the choice of cards to its result, and answers whether another one follows.
Task<bool> CombatController::PlayRound()
{
    CombatClashView& clash = View().Clash();
    co_await AwaitCards();
    Match().GetClash().StartClash();
    // This holds until DealNextHand has passed the end of the round. WatchEnd needs it to tell
    // CatchUpScores whether a round was still open when the fight broke off.
    roundPending = true;
    // The card is recorded while the opponent's resolution is awaited, and the clash is shown once it has been.
    upload = StartRoutine(RecordCard());
    co_await Match().EndResolution();
    // The busy dialog appears only if the recording takes longer than the opponent's resolution,
    // and closes with this block.
    if (upload.IsRunning())
    {
        const BusyDialog recording;
        co_await upload;
    }

    // A chance may yet end the fight, so the question is put again after it.
    const bool hasChance = Side(true).model.et == StateMatch::StartChance;
    bool newRound = hasChance || Side(true).NewRound();

    clash.PrepareClashUI();
    co_await clash.ShowCardSkipPenaltyUI();
    co_await clash.ShowDefensePenaltyUI();
    // A failed TestEndPenalty ends the round here, before any clash is shown, unless one of the
    // cards goes for the finish.
    if (!Side(true).TestEndPenalty() && !AnyoneWentForTheFinish())
        co_return false;

    co_await ShowClash();
    View().Voices().IDLEVoice(false);
    if (hasChance)
    {
        co_await PlayChance();
        newRound = Side(true).NewRound();
    }
    co_await ShowOutcome();
    if (newRound)
        View().Fighters().PlayAvatarsIDLEAnimation();

    // This side closes its round only after the outcome has been shown, and before DealNextHand
    // awaits the match's end of the round.
    if (newRound && !end)
        Side(true).EndRound();
    co_await clash.HideResultWinLoseUI();
    co_await clash.HideCardUI();
    co_return newRound;
}

Routine CombatController::ShowClash()
{
    CombatClashView& clash = View().Clash();
    co_await clash.ShowClashBonusUI();
    clash.ShowFatiqueUI();
    co_await clash.ClashCardUI();
    co_await coach->ShowFirstSparringFatigueTutorial();
    // This animation is started without being awaited, so that it runs alongside the fatigue
    // animation below.
    StartRoutine(clash.ShowClashBonusAnimationUI());
    co_await clash.ShowClashFatiqueAnimationUI();
    co_await clash.ShowCardBuildUI();
    co_await coach->FirstClashTutorial();
    co_await clash.ShowWinLoseUI();
    co_await clash.SuccessRatioUI();
    co_await coach->CardSuccessLevelTutorial();
}

Routine CombatController::PlayChance()
{
    co_await Match().StartChance();
    co_await View().Clash().ShowChanceUI();
    co_await coach->ChanceTutorial();
    co_await Match().EndChance();
    Match().GetClash().EndChance();
    co_await View().Clash().HideChanceUI();
    // The resolution is awaited a second time, now with the chance in it, before PlayRound asks
    // again whether a new round follows.
    co_await Match().EndResolution();
}

Routine CombatController::ShowOutcome()
{
    CombatClashView& clash = View().Clash();
    co_await coach->PointTutorial();
    co_await clash.WaitClashAnimationUI();
    co_await clash.SuccessRatioAnimationUI();
    clash.SetLocalAdvantagesPointsUI();
    co_await View().Fighters().PlayAvatarsCardAnimation();
    // The label follows the bodies rather than wait for the next round.
    View().ShowLandedSituation();
    co_await clash.ShowFeedbackUI();
    co_await clash.HideFeedbackUI();
}

// Runs beside StateCR, so a failure cancels the match whatever is on the screen at that moment.
Routine CombatController::RecordCard()
{
    if (co_await CardUpload::UpdateCardInMatch(Side(true).card))
        co_return;
    // The flag goes up before the match is cancelled, so that IsOwnLineWell already keeps the
    // opponent from being blamed.
    uploadFailed = true;
    GiveUp(Texts::clash::update_card_fail_token());
}

Routine CombatController::DealNextHand()
{
    // The warning's countdown covers both waits below, for the end of the round and for the next
    // hand.
    waitingEndCR = StartRoutine(WaitingEndCR());
    co_await Match().EndRound();
    roundPending = false;
    Match().GetProgression().RecordRound();
    Side(true).UpdateHand();
    co_await Match().StartGame();
    // The routine is stopped before the banner is hidden, or it could show the banner again
    // afterwards.
    waitingEndCR.Stop();
    Model().warningWaitOpponentUI->Hide();

    View().ShowRemoteStances();
    co_await View().HandLocalUICR();
    View().FooterUI(true);
    View().StartRoundUI();
    Model().zirazivodBtn->SetActive(Match().Type() == TypeMatch::PVL);
    co_await TeachLesson(LessonRound::Moment::LaterHand);
}

Routine CombatController::WaitingEndCR()
{
    co_await Seconds(patienceSeconds);
    // If this game's line drops after two seconds and is back after five, the banner comes at five
    // seconds and not at three.
    co_await Until([this] { return IsOwnLineWell(); });
    Model().warningWaitOpponentUI->Show();
}

// While this game's own card or line is what holds the round up, the opponent is not to blame for the wait.
bool CombatController::IsOwnLineWell() const
{
    return !uploadFailed && !upload.IsRunning() && Match().LocalConnection() == Connection::Normal;
}

void CombatController::AddListeners()
{
    using namespace EventUtil::Combat;
    // A dragged card becomes the current one, so it is the card that gets played if the time runs
    // out.
    OnCardDragStart.Subscribe(this, [this](const Ref<CombatCardHolderUI>& card) { combatCardHolderUI = card; });
    OnCardPlayed.Subscribe(this, &CombatController::ReadyAction);
    OnCardSkiped.Subscribe(this, [this] { ReadyAction(nullptr); });
    OnChanceSelected.Subscribe(this, [](float value) { Side(true).EndChance(value); });
    OnReplaySkip.Subscribe(this, [this] { View().SkipReplay(); });
    EventUtil::Combat::OnCardSelected.Subscribe(this, &CombatController::OnCardSelected);
    EventUtil::Combat::OnRoundTimeEnd.Subscribe(this, &CombatController::OnRoundTimeEnd);
    EventUtil::Combat::OnRoundOpponentTimeEnd.Subscribe(this, &CombatController::OnRoundOpponentTimeEnd);
    EventUtil::Combat::OnSurrenderSelected.Subscribe(this, &CombatController::OnSurrenderSelected);
}

void CombatController::OnCardSelected(Ref<CombatCardHolderUI> card)
{
    // Selecting the raised card a second time lowers it, which leaves no card to be played when
    // the time runs out.
    combatCardHolderUI = card == combatCardHolderUI ? nullptr : card;
    // The coach has been sent away with the end, and would speak over the result.
    if (combatCardHolderUI && !end)
        coach->OnCardRaised(card->Type());
}

// Ends the player's choosing, with a card or, on null, as a skipped turn. The hand and the footer
// go away before the choice is sent.
void CombatController::ReadyAction(Ref<CombatCardHolderUI> card)
{
    combatCardHolderUI = card;
    View().FooterUI(false);
    View().HandLocalUI(false);
    View().StopRoundUI(false);
    // A skipped turn is sent as an empty item id.
    Side(true).StartRound(card ? card->GetCardData()->itemId : "");
}

void CombatController::OnRoundTimeEnd()
{
    if (end)
        return;
    // A raised card is played for the player. With none raised, a first fight brings a reminder,
    // and any other fight skips the turn.
    if (combatCardHolderUI)
        combatCardHolderUI->PlayAction();
    else if (FirstFightCoach::IsFirstFight())
        reminder = StartRoutine(RemindOfTheClock());
    else
        ReadyAction(nullptr);
}

// A new player who waits is shown how to play, rather than penalised until disqualified.
Routine CombatController::RemindOfTheClock()
{
    // The time has already run out, so once the coach has spoken the clock is started anew with
    // the length of a round.
    co_await coach->ClockTutorial();
    if (!end)
        Model().combatClashTimerUI->StartTimer(Side(true).model.rd);
}

void CombatController::OnRoundOpponentTimeEnd()
{
    // The opponent is to be waited for only while their state is still before StartRound, that is,
    // while they haven't made their choice.
    if (!end && Match().RemoteState() < StateMatch::StartRound && IsOwnLineWell())
        Model().warningWaitOpponentUI->Show();
}

void CombatController::OnSurrenderSelected()
{
    // This runs only when the player accepts the question. The dialog is kept in `surrenderModal`,
    // so that the start of a clash or the end of the fight can close it.
    const Action surrender = Guard([this] {
        Side(true).EndSurrender();
        SoundManager::StopSource(Model().musicSource);
    });
    surrenderModal =
        ShowModal<PopupAccept1Modal>()->Setup(std::nullopt, Texts::clash::surrender_token(),
                                              Texts::common::accept_token(), Texts::common::cancel_token(), surrender);
}

void CombatController::CloseSurrenderModal()
{
    if (surrenderModal)
        surrenderModal->Hide();
}

Routine CombatController::WatchEnd(Routine barrier)
{
    co_await barrier;
    // The state is read once, right after the barrier, and this copy decides the steps below
    // although they are separated by waits.
    const StateMatch how = Match().State();
    // The last round may never get to the recording in DealNextHand.
    Match().GetProgression().RecordRound();
    // Either game may be anywhere in showing the round, and both must end on the same scores.
    if (how == StateMatch::EndSurrender || how == StateMatch::EndDisconnection)
        View().Clash().CatchUpScores(roundPending);

    // An end that a clash has decided is known before that clash has been shown.
    if (how != StateMatch::EndSurrender && how != StateMatch::EndDisconnection)
        co_await stateCR;
    // Only a finalized fight has a closing lesson and a replay. A surrender or a lost connection
    // goes to End at once and cuts short whatever StateCR is showing.
    if (how == StateMatch::EndFinalized)
    {
        co_await TeachLesson(LessonRound::Moment::Submission);
        co_await View().ShowReplayUI();
    }
    End();
}

void CombatController::End()
{
    // Several watchers can arrive here; the first one sets the flag and does the work, and the
    // rest turn back.
    if (std::exchange(end, true))
        return;
    // Whatever waits on the coach goes before the coach closes its dialogs, or it would go on without them.
    stateCR.Stop();
    reminder.Stop();
    coach->Dismiss();
    lessonCoach->Dismiss();
    waitingEndCR.Stop();
    loadModal.reset();
    CloseSurrenderModal();

    // The fight may have ended before the wipe had opened on it.
    EventUtil::Scene::OnSceneLoaded.Raise();
    // A fight that this game gave up is lost as by a lost line, though the line may be well.
    const bool gaveUp = endCause && Match().State() == StateMatch::EndDisconnection && Side(true).model.dc;
    View().EndUI(Guard([this] { StartRoutine(EndGame()); }), gaveUp ? endCause : std::nullopt);
}

Routine CombatController::EndGame()
{
    const BusyDialog busy;
    // This stays None when the lesson had been finished before, so that only a lesson completed
    // just now is passed on to the home scene.
    Tutorial finished = Tutorial::None;
    if (Match().Type() == TypeMatch::PVT && !TutorialUtil::TutorialFinished(Match().GetTutorial()))
    {
        finished = Match().GetTutorial();
        co_await TutorialManager::Instance()->FinishTutorial(finished);
    }
    else if (Match().Type() != TypeMatch::PVT && Match().Type() != TypeMatch::PVL)
    {
        // The server takes no card for a fight that it has settled.
        co_await upload;
        co_await Match().GetProgression().UpdateAfterMatch();
        co_await Match().GetProgression().UpdateMatchHistory();
    }
    GoToEndAction(finished);
}

// The first case that fits wins. A player without an avatar is sent to make one whatever the match
// was, and the two PVT cases differ only in whether the scene was opened with a true first
// argument; a missing one counts as false.
void CombatController::GoToEndAction(Tutorial tutorial)
{
    RouteManager& router = *RouteManager::Instance();
    const TypeMatch type = Match().Type();
    const bool learn = Model().Arg<bool>(0).value_or(false);
    if (!AvatarUtil::HasAvatarCreated())
        router.LoadScene(Routes::AvatarScene);
    else if (type == TypeMatch::PVL)
        router.LoadScene(Routes::HomeScene, {true, Screen::LearnScreen});
    else if (type == TypeMatch::PVT && learn)
        router.LoadScene(Routes::HomeScene, {true, Screen::LearnScreen, tutorial});
    else if (type == TypeMatch::PVT)
        router.LoadScene(Routes::HomeScene, {true});
    else
        router.LoadScene(Routes::EndScene);
}
}
