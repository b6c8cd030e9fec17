/*
 * Runs the scene that follows a fight: it shows the verdict, scores and gains, plays back the
 * experience, and offers a video for more. StateCR drives the fixed sequence, while the buttons
 * start routines of their own that can overlap with it. Those routines meet in PackReward and
 * ShowLevelUp, which keep a pack or a level from being presented twice at the same time. The
 * figures come from the stored results of the fight and of the video, so the match is cancelled
 * only when the player leaves.
 */
#include "game/scenes/end/EndScene.hpp"

#include "base/Numbers.hpp"
#include "game/avatar/AvatarManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/routing/RouteManager.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/core/startup/InitializerManager.hpp"
#include "game/core/util/AnimationUtil.hpp"
#include "game/core/util/CommonUtil.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/MatchManagerProgression.hpp"
#include "game/match/RuleManager.hpp"
#include "game/match/entities/MatchManagerEntity.hpp"
#include "game/packs/PackItems.hpp"
#include "game/packs/PackReveal.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/ads/AdsManager.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"
#include "game/player/widgets/PlayerHeader.hpp"
#include "game/popups/Popups.hpp"
#include "game/scenes/FighterPortrait.hpp"
#include "game/scenes/end/BarXPUI.hpp"
#include "game/scenes/home/HomeScene.hpp"
#include "game/scenes/home/HomeUI.hpp"
#include "game/screens/history/MatchAnalyticsModals.hpp"
#include "game/tutorial/Guides.hpp"
#include "game/tutorial/TutorialUtil.hpp"
#include "texts/pos_fight.hpp"

namespace Ferrowind
{
namespace
{
MatchManager& Match()
{
    return *MatchManager::Instance();
}

MatchManagerProgression& Progression()
{
    return Match().GetProgression();
}

int Gained(const char* key)
{
    return JsonGet<int>(Progression().afterMatchResult, key);
}

// The level that the avatar has now, with the fight's experience included, whereas "olv" in the
// results is the level before it.
int Level()
{
    return AvatarManager::Instance()->CurrentAvatar()->content.lv;
}

const RuleProgressionData& Rules()
{
    return *RuleManager::RulesData().progressionRules;
}
}

DODU_COMPONENT(EndModel);
DODU_COMPONENT(EndView);
DODU_COMPONENT(EndController);

void EndModel::Describe(Fields& fields)
{
    DODU_BIND(fields, avatarContainer, playerProfile, opponentProfile, videoAdsButton, continueButton, analyticsBtn);
    DODU_BIND(fields, winTextContainer, defeatTextContainer, tieTextContainer, matchEndSituation);
    DODU_BIND(fields, rankPointsContainer, rankPointsValue, totalPDDGained, totalTokenGained, totalCheckGained);
    DODU_BIND(fields, scorePlayerPoints, scorePlayerAdv, scorePlayerPen);
    DODU_BIND(fields, scoreOpponentPoints, scoreOpponentAdv, scoreOpponentPen);
    DODU_BIND(fields, barXPUI, musicSource, newLevelPosMatch, newLevelPosMatchContainer);
}

void EndView::ShowVerdict() const
{
    const MatchManagerModel& own = Match().LocalEntity()->model;
    const bool won = own.rs == ResolutionMatch::Win;
    const bool lost = own.rs == ResolutionMatch::Lose;
    Model().winTextContainer->SetActive(won);
    Model().defeatTextContainer->SetActive(lost);
    // Whatever is neither a win nor a loss is shown as a tie, and it gets the PreMatch music
    // below.
    Model().tieTextContainer->SetActive(!won && !lost);
    Model().matchEndSituation->SetText(CommonUtil::GetMatchResultMessage(own.st));

    const Sound music = won ? Sound::PostMatchWin : lost ? Sound::PostMatchLose : Sound::PreMatch;
    SoundManager::Instance()->PlaySource(music, Model().musicSource);
}

void EndView::ShowScores() const
{
    const MatchManagerProgression& totals = Progression();
    Model().scorePlayerPoints->SetText(std::to_string(totals.localPoints));
    Model().scorePlayerAdv->SetText(std::to_string(totals.localAdvantages));
    Model().scorePlayerPen->SetText(std::to_string(totals.localPenalties));
    Model().scoreOpponentPoints->SetText(std::to_string(totals.remotePoints));
    Model().scoreOpponentAdv->SetText(std::to_string(totals.remoteAdvantages));
    Model().scoreOpponentPen->SetText(std::to_string(totals.remotePenalties));
    // Without any recorded round there is nothing to analyse, so the button is hidden.
    Model().analyticsBtn->SetActive(!totals.matchHistory.pRoundInfo.empty());
}

// Meant to run once for each fight, because every positive currency gain also raises an analytics
// event; a second call would report the same earnings again.
void EndView::ShowGains() const
{
    const auto show = [](const Ref<Text>& label, const char* key, const char* currency) {
        // The sign is always written: 25 reads "+25", 0 reads "+0" and -5 reads "-5". Only amounts
        // above zero are reported as earned.
        label->SetText(fmt::format("{:+}", Gained(key)));
        if (Gained(key) > 0)
            EventUtil::Analytics::OnEarnedCurrency.Raise(currency, Gained(key), "match");
    };
    show(Model().totalPDDGained, "pdd", "PD");
    show(Model().totalCheckGained, "check", "CK");
    show(Model().totalTokenGained, "token", "TK");

    Model().rankPointsValue->SetText(fmt::format("{:+}", Gained("score")));
    // Rank points appear only for a PVA fight whose result has "sv" set; the text is filled in
    // either way.
    Model().rankPointsContainer->SetActive(Match().Type() == TypeMatch::PVA &&
                                           JsonGet<bool>(Progression().afterMatchResult, "sv"));
}

Routine EndView::CountChecks(int more)
{
    // Starts from the checks of the fight, which the label already shows, as the video's result is
    // stored apart. With 40 from the fight and 15 more, the label runs from +40 to +55.
    const auto base = static_cast<float>(Gained("check"));
    SoundManager::Instance()->PlayEffect(Sound::PosFightPoints, true);
    co_await AnimationUtil::LerpBetweenValues(this, base, base + static_cast<float>(more), 1, [this](float value) {
        Model().totalCheckGained->SetText(fmt::format("{:+}", Numbers::Round(value)));
    });
    SoundManager::Instance()->StopEffect();
}

void EndController::Describe(Fields& fields)
{
    DODU_HANDLERS(fields, EndAction, VideoAdsAction, OpenMatchAnalytics);
}

// The counting sound loops, and the player may leave in the middle of it.
void EndController::OnDestroy()
{
    if (const Ref<SoundManager> sound = SoundManager::Instance())
        sound->StopEffect();
}

Routine EndController::StateCR()
{
    co_await StartUp();
    // The last level that counts as announced. It has to be set before ShowLevelUp can run, which
    // compares the avatar's present level with it.
    shownLevel = Gained("olv");
    View().ShowVerdict();
    View().ShowScores();
    View().ShowGains();
    // The card above the bar follows the levels that the bar passes.
    Model().barXPUI->Setup([this] { return PackReward(); },
                           Guard([this](int level) { Model().playerProfile->SetLevel(level); }));
    // Only asks for a video and does not wait; the button turns up whenever one is ready, even in
    // the middle of the bar.
    VideoAds();

    co_await PresentFighter(true, Model().avatarContainer, Model().playerProfile);
    // A connection can break before the opponent's avatar has arrived.
    if (Match().RemoteEntity() && Match().RemoteEntity()->model.at)
        co_await PresentFighter(false, Model().avatarContainer, Model().opponentProfile);
    EventUtil::Scene::OnSceneLoaded.Raise();
    co_await Seconds(1);

    co_await FinishSparingTutorial();
    // The bar comes before the level panel, so that the player sees the level being filled before
    // it is announced.
    co_await PlayBar(Model().barXPUI->StartXPBarAnimations());
    co_await watchingdAds;
    co_await ShowLevelUp();
}

// The player leaves only from figures that have stopped moving: the continue button waits for the bar.
Routine EndController::PlayBar(Routine bar)
{
    Model().continueButton->SetInteractable(false);
    co_await bar;
    Model().continueButton->SetInteractable(true);
}

Routine EndController::FinishSparingTutorial()
{
    if (Match().Type() != TypeMatch::PVE)
        co_return;
    // The first sparring fight finishes Sparring and reports its step. Later ones find it finished
    // and go for Sparring2 instead.
    if (TutorialUtil::TutorialFinished(Tutorial::Sparring))
    {
        co_await TutorialUtil::Finish(Tutorial::Sparring2);
        co_return;
    }
    co_await TutorialUtil::Finish(Tutorial::Sparring);
    Analytics::ReportTutorialStep(3, "TutorialStep3");
    // Reported here only if LearnFirst was finished before this fight.
    if (TutorialUtil::TutorialFinished(Tutorial::LearnFirst))
        Analytics::ReportTutorialStep(-2, "TutorialFinished");
}

// Both the bar and the continue button ask for it.
Routine EndController::PackReward()
{
    // A second caller joins the routine that is running and waits for its end, so one full pack is
    // not unlocked twice. Once it has ended, a new call looks at the avatar's pack afresh.
    if (!showedLevelPackage.IsRunning())
        showedLevelPackage = StartRoutine(ShowPackContent());
    co_await showedLevelPackage;
}

Routine EndController::ShowPackContent()
{
    // A copy, so the type shown in the modal is still that of the unlocked pack if unlocking
    // changes the avatar's data.
    const std::optional<AvatarPackData> pack = AvatarManager::Instance()->CurrentAvatar()->content.xc;
    // Nothing happens until the pack is full: 450 of 500 returns here, 500 of 500 goes on. The
    // caller then simply continues.
    if (!pack || pack->type.empty() || pack->current < pack->xp)
        co_return;
    const BusyDialog busy;
    if (!co_await AvatarManager::Instance()->UnlockNowAvatarPack())
        co_return;
    busy.Hide();

    Future<> accepted;
    ShowModal<PopupNewLevelPackModal>()->Setup(pack->type, accepted.Resolver());
    // The modal resolves the future, and the rewards are revealed only after that.
    co_await accepted;
    co_await Popups::RevealPack(JsonAt(AvatarManager::Instance()->LastAvatarPackResult(), "rewards"));
}

void EndController::VideoAds()
{
    // Only a ranked fight that was won, or fought to its end, earns the offer.
    const MatchManagerModel& own = Match().LocalEntity()->model;
    const bool ranked = Match().Type() == TypeMatch::PVP || Match().Type() == TypeMatch::PVA;
    const bool foughtOut = own.st == StateMatch::EndPoint || own.st == StateMatch::EndFinalized;
    if (!ranked || (own.rs == ResolutionMatch::Lose && !foughtOut))
        return;
    // One token stands for this offer. If confirming the reward fails, the button stays and the
    // next try sends the same token.
    adsUniqueToken = SystemUtil::UniqueToken();
    AdsManager::Instance()->GetVideo(Guard([this] { Model().videoAdsButton->SetActive(true); }));
}

Routine EndController::VideoAdsCR()
{
    EventUtil::Analytics::OnBtnClick.Raise("BtnVideoAdsPostMatch");
    // A player with a positive "nad" skips the video but still gets the reward.
    const bool adFree = PlayerManager::Instance()->GetPlayerData().nad > 0;
    if (!adFree && !co_await AdsManager::Instance()->SeeVideo(AdsManager::OnFailure::Ask))
        co_return;

    const BusyDialog busy;
    // On failure the routine ends with the button still shown, so the player can try again. Only a
    // confirmed reward takes it away.
    if (!co_await Progression().UpdateVideoAdsAfterMatch(adsUniqueToken))
        co_return;
    busy.Hide();
    EventUtil::Analytics::OnBtnClick.Raise("VideoAdsPostMatchWatched");
    Model().videoAdsButton->SetActive(false);
    co_await ShowVideoReward();
}

Routine EndController::ShowVideoReward()
{
    // The row is that of the level before the reward, which may have raised it.
    const int level = JsonGet<int>(Progression().afterMatchAdsResult, "olv");
    const std::vector<RuleProgressionAdsData>& rows = Rules().adsProgression;
    // Takes the first row whose level is not below the avatar's, so the rows must be in ascending
    // order. With rows for 5, 10 and 20, level 7 gets the row of 10. Above the last row, a
    // default-constructed one is used.
    const auto row = std::ranges::find_if(rows, [=](const auto& candidate) { return candidate.level >= level; });
    const RuleProgressionAdsData reward = row != rows.end() ? *row : RuleProgressionAdsData();

    const auto modal = ShowModal<PopupMessage2Modal>()->Setup(
        Texts::pos_fight::video_reward_feedback(),
        Texts::pos_fight::video_reward_text(reward.xp, PackUtil::AmountText("check", reward.ck)));
    // The reference turns false once the modal is gone, so the counting starts in full view of the
    // player.
    co_await Until([modal] { return !modal; });

    // Started without waiting, so that the checks count up while the bar plays.
    StartRoutine(View().CountChecks(reward.ck));
    co_await PlayBar(Model().barXPUI->WatchedVideoAds(static_cast<float>(reward.xp)));
    co_await ShowLevelUp();
}

void EndController::EndAction()
{
    // Switched off before anything is awaited, so a second tap cannot start another departure.
    Model().continueButton->SetInteractable(false);
    StartRoutine([this]() -> Routine {
        // The level panel and the pack still read the results of the fight, so both are done
        // before the history is cleared and the match cancelled. They also catch what has not been
        // shown yet; otherwise they return without showing anything.
        co_await ShowLevelUp();
        co_await PackReward();
        Progression().ClearMatchHistory();
        Match().CancelMatch();
        PlayEffect(Sound::PosFightContinue);
        RouteManager::Instance()->LoadScene(Routes::HomeScene, HomeAfterFight());
    });
}

void EndController::OpenMatchAnalytics()
{
    EventUtil::Analytics::OnBtnClick.Raise("BtnMatchAnalytics");
    ShowModal<PopupMatchAnalytics1Modal>()->Setup(Progression().matchHistory);
}

// Does nothing when the level has been announced already.
Routine EndController::ShowLevelUp()
{
    // StateCR, the video reward and the continue button can all arrive here. A later caller waits
    // out the running panel and its guide, so the scene is not left in the middle of them.
    co_await Until([this] { return !announcing; });
    // The exchange marks the level as shown whatever the outcome. With 4 shown and level 5
    // reached, the first call goes on and the next finds 5 against 5 and returns. The top level
    // gets no panel. Nothing is awaited between this test and setting the flag, so two callers
    // cannot both pass.
    if (Level() <= std::exchange(shownLevel, Level()) || Level() >= Rules().avatarProgression.back().level)
        co_return;

    announcing = true;
    Preferences::Current().SetString(NewLevelKey(*AvatarManager::Instance()->CurrentAvatar()), "newLevel");
    AvatarManager::Instance()->MarkNewLevel();
    // Either the fight or the video may have brought the level's reward, so both results are
    // asked.
    const bool showReward =
        Gained("itemNewLevelReward") > 0 || JsonGet<int>(Progression().afterMatchAdsResult, "itemNewLevelReward") > 0;
    // The panel covers the scene; a video offer must not show through it.
    const bool videoOffered = Model().videoAdsButton->IsActive();
    Model().videoAdsButton->SetActive(false);
    const auto panel = Model().newLevelPosMatch.Instantiate<NewLevelPosMatchUI>(Model().newLevelPosMatchContainer);
    // Ends when the player closes the panel, not when the panel is destroyed, so the scene is
    // usable while it fades.
    co_await panel->StartRoutine(panel->ShowAction(showReward));
    // Put back before the tutorial check, which looks at whether this button is active.
    Model().videoAdsButton->SetActive(videoOffered);
    co_await CheckLevelUpTutorial();
    announcing = false;
}

Routine EndController::CheckLevelUpTutorial() const
{
    const std::vector<RuleProgressionAdsData>& rows = Rules().adsProgression;
    // A row serves all levels up to its own, so the reward improves only when the level just left
    // was the last of a row. With rows for 5 and 10, reaching 6 leaves the row of 5 and the guide
    // names the values of 10. Reaching 7 matches no row and shows no guide, and the last row has
    // no successor to show.
    const auto outgrown = std::ranges::find(rows, Level() - 1, &RuleProgressionAdsData::level);
    if (outgrown == rows.end() || outgrown + 1 == rows.end())
        co_return;

    // Sparring offers no video, and one that has been watched takes its button away.
    std::vector<Ref<Widget>> targets;
    if (Model().videoAdsButton->IsActive())
        targets.push_back(Model().videoAdsButton);
    co_await ShowGuide(
        Guide::TutorialPostMatchNewLevelAdsModal, std::move(targets),
        Texts::pos_fight::tutorial_video_ads_values(outgrown[1].xp, PackUtil::AmountText("check", outgrown[1].ck)));
}
}
