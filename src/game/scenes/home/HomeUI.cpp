/*
 * Drives the home menu and the solo training menu: their buttons, the announcements on arrival and
 * the hints of the tutorial. StateCR is the spine; it awaits one popup after another so that they
 * do not pile up, and starts the hints and the event watch as separate routines beside it. Buttons
 * raise the screen selection event, which the home controller answers by replacing the current
 * screen. Progress is read from the finished tutorials, so each visit works out anew which hint is
 * due. The pointing hand and the state of the attribute panel are shared between these routines.
 */
#include "game/scenes/home/HomeUI.hpp"

#include "game/avatar/AvatarManager.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/backend/NewsManager.hpp"
#include "game/backend/ServerManager.hpp"
#include "game/backend/UpdateManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/core/startup/InitializerManager.hpp"
#include "game/events/EventManager.hpp"
#include "game/gift/DailyGiftUI.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/PlayerState.hpp"
#include "game/player/ProductManager.hpp"
#include "game/player/ProductUtil.hpp"
#include "game/popups/Popups.hpp"
#include "game/popups/account/PopupUserName1Modal.hpp"
#include "game/scenes/home/HomeNotices.hpp"
#include "game/screens/badges/BadgeModals.hpp"
#include "game/screens/events/EventModals.hpp"
#include "game/screens/events/EventsUI.hpp"
#include "game/screens/events/RestOffer.hpp"
#include "game/screens/rank/SeasonNotices.hpp"
#include "game/social/ChallengeManager.hpp"
#include "game/social/RankManager.hpp"
#include "game/tutorial/Guides.hpp"
#include "game/tutorial/TutorialUtil.hpp"
#include "texts/ftue.hpp"

namespace Ferrowind
{
namespace
{
using TutorialUtil::TutorialFinished;

constexpr int skillResetLevel = 6;

// For buttons that lead straight to a screen. The fight buttons do not use it, because they check
// first whether the player may go on.
void Open(const char* button, Screen screen)
{
    EventUtil::Analytics::OnBtnClick.Raise(button);
    EventUtil::Screen::OnSelected.Raise(screen, {});
}

AvatarPtr CurrentAvatar()
{
    return AvatarManager::Instance()->CurrentAvatar();
}

/// The name of a card of the catalogue, as the arsenal shows it.
std::string CardTitle(const char* id)
{
    const CardPtr card = CardUtil::Find(id);
    // An id that the catalogue lacks is returned as it stands, so the message still names
    // something.
    return card ? LanguageManager::Instance()->GetTranslation("cards", "title_" + card->displayName) : id;
}

/// Whether the player can make the swap of the arsenal's lesson now: the new card is theirs, or they can unlock it.
/// Sparring waits for that swap only while it can be made, so that it never locks for good.
bool CanMakeTheLessonSwap()
{
    const char* id = TutorialUtil::Constants::arsenalTutorialCardToUnlockId;
    if (CardUtil::Find(PlayerManager::Instance()->CardsInPlayerInventory(), id))
        return true;
    const CardPtr card = CardUtil::Find(id);
    // An unknown card gets the price -1, which fails the last check whatever the balance. A price
    // of 50 passes with a balance of 50 and fails with 49.
    const int price = card ? static_cast<int>(ProductUtil::GetValueToUnlockCardNumber(*card)) : -1;
    const char* currency = card && card->content.pm == 1 ? CurrencyCode::token : CurrencyCode::pdd;
    return price >= 0 && ContentUtil::GetBalance(currency) >= price;
}

// Ends when the dialog is destroyed. The Ref is copied into the condition, so the wait does not
// depend on the caller's variable.
template <class Dialog>
Until Closed(Ref<Dialog> dialog)
{
    return Until([dialog] { return !dialog; });
}
}

DODU_COMPONENT(HomeUI);
DODU_COMPONENT(MatchUI);

// Each avatar has its own key: the id "a1" gives "a1-newLevel". ShowNewLevel checks for it and
// deletes it.
std::string NewLevelKey(const AvatarData& avatar)
{
    return avatar.content.id + "-newLevel";
}

void HomeUI::Describe(Fields& fields)
{
    ProfileTemplate::Describe(fields);
    DODU_BIND(fields, giSelected, giUnselected, pveButtonUI, pvpButtonUI, ziraZivodButtonUI, rankButtonUI);
    DODU_BIND(fields, customizeButtonUI, arsenalButtonUI, eventsButtonUI, gameNewsBtnNotification);
    DODU_BIND(fields, eventBtnNotification);
    DODU_HANDLERS(fields, PVPAction, PVEAction, ArsenalAction, FriendAction, SettingAction, ShopAction, RankAction);
    DODU_HANDLERS(fields, CustomizeAction, EventsAction, ZirazivodAction, ShowGameNews, GIAction);
}

void HomeUI::OnCreate()
{
    ProfileTemplate::OnCreate();
    EventUtil::Avatar::OnGIUpdate.Subscribe(this, [this](bool audio) { OnGIUpdate(audio); });
    // Keeps track of whether the panel's lesson is open; SkpTutorialClosed waits on this flag.
    EventUtil::SKP::OnSkpTutorial.Subscribe(this, [this](bool opened) { openedSkpTutorial = opened; });
    // The events lesson needs the daily gift's lesson finished and returns at once before that, so
    // it is tried again when the gift closes.
    GetObject().GetComponentInChildren<HomeDailyGiftUI>()->closed.Subscribe(
        this, [this] { StartRoutine(HomeEventsTutorialCR()); });
    // Leaving for another scene ends the sequence, so no further announcement opens while the
    // route loads.
    EventUtil::Route::OnStartLoad.Subscribe(this, [this] { stateCR.Stop(); });
    skpTab = GetObject().GetComponentInChildren<SKPButtonUI>();
    // Held back until OfferSkillPoints releases it, after the level and name popups.
    if (skpTab)
        skpTab->HoldLesson(true);
    OfferRestVideo();
}

void HomeUI::OnGIUpdate(bool audio) const
{
    giSelected->SetActive(CurrentAvatar()->content.gi);
    giUnselected->SetActive(!CurrentAvatar()->content.gi);
    // The sound is left out when StateCR merely brings the two pictures in line with the avatar.
    if (audio)
        PlayEffect(Sound::AvatarQuimono);
}

void HomeUI::PVPAction()
{
    // Reported before the check, so a click that is refused counts as well.
    EventUtil::Analytics::OnBtnClick.Raise("BtnFightOnline");
    if (ChallengeManager::CheckCanFightOnline())
        ChallengeManager::PVPAction();
}

void HomeUI::PVEAction()
{
    EventUtil::Analytics::OnBtnClick.Raise("BtnSoloTraining");
    if (ChallengeManager::CheckHands())
        EventUtil::Screen::OnSelected.Raise(Screen::MatchScreen, {});
}

void HomeUI::ArsenalAction()
{
    Open("BtnArsenal", Screen::ArsenalScreen);
}

void HomeUI::FriendAction()
{
    Open("BtnSocial", Screen::FriendScreen);
}

void HomeUI::SettingAction()
{
    Open("BtnSettings", Screen::SettingScreen);
}

void HomeUI::ShopAction()
{
    Open("BtnShop", Screen::ShopScreen);
}

void HomeUI::RankAction()
{
    Open("BtnRanking", Screen::RankScreen);
}

void HomeUI::CustomizeAction()
{
    Open("BtnCustomize", Screen::CustomizeScreen);
}

void HomeUI::EventsAction()
{
    Open("BtnEvents", Screen::EventsScreen);
}

void HomeUI::ZirazivodAction()
{
    Open("BtnZirazivod", Screen::ZirazivodTutorialScreen);
}

void HomeUI::ShowGameNews()
{
    EventUtil::Analytics::OnBtnClick.Raise("BtnNews");
    gameNewsBtnNotification->SetActive(false);
    ShowModal<PopupGameNews1Modal>();
}

void HomeUI::GIAction()
{
    // The lambda captures nothing on purpose: captures live in the lambda object, a temporary that
    // is gone while the routine is still suspended. The busy dialog stays until the change is
    // done.
    StartRoutine([]() -> Routine {
        const BusyDialog busy;
        co_await AvatarManager::Instance()->SetGI();
    });
}

Routine HomeUI::StateCR()
{
    co_await StartUp();
    ProductManager::Instance()->ResetCardCatalog();
    OnGIUpdate(false);
    // Reading the flag also clears it, so the dot lights once for the news shown at start and not
    // on every visit.
    gameNewsBtnNotification->SetActive(std::exchange(NewsManager::Instance()->gameNewsnotification, false));
    RankManager::Instance()->RefreshSeasonRank();
    Spawn(UpdateManager::Instance()->VerifyDown());

    co_await PopupHomeNewSeason::ShowNewSeason();
    co_await ShowNewLevel();
    co_await HomeUserNameCR();
    co_await OfferSkillPoints();
    // Not awaited: its guide and the hand on the solo button run beside the remaining
    // announcements.
    StartRoutine(HomeLearnTutorialCR());
    co_await HomePVPUnlockedCR();
    co_await OpenEventPacks(PlayerManager::Instance()->GetPlayerData().pr);
    // Must be set before WatchEventsCR starts, whose loop ends as soon as the dot is lit.
    eventBtnNotification->SetActive(co_await EventsUI::HasNews());
    StartRoutine(WatchEventsCR());
    co_await UpdateRankBadgesCR();
    co_await HomeSecondTutorialCR();
    StartRoutine(HomeEventsTutorialCR());
    // Comes after HomeSecondTutorialCR, which waits for the first lesson, so the tour does not
    // replace the hand that points to that lesson.
    HomeFingerTutorialCR();
    co_await HomeResetSkpLevel6CR();
}

Routine HomeUI::ShowNewLevel()
{
    const std::string key = NewLevelKey(*CurrentAvatar());
    if (!Preferences::Current().Has(key))
        co_return;
    // Deleted before the popup opens, so that leaving in the middle does not bring the same
    // announcement back.
    Preferences::Current().Delete(key);
    PlayEffect(Sound::PreFightVS);

    const int level = CurrentAvatar()->content.lv;
    const bool stripe = AvatarUtil::GetPosMatchBelt(level).grade.has_value();
    // The explicit conversion gives both branches of the conditional the same type. A level with a
    // grade gets the stripe popup, one without gets the belt popup.
    const Ref<PopupHomeNewLevel> modal =
        stripe ? Ref<PopupHomeNewLevel>(ShowModal<PopupHomeNewGrade>()) : ShowModal<PopupHomeNewLevel>();
    modal->ShowBelt(level);
    co_await Closed(modal);
}

Routine HomeUI::HomeUserNameCR()
{
    if (PlayerManager::Instance()->GetPlayerData().dn)
        co_return;
    // The callback updates the local player data, so the check above returns early on the next
    // visit.
    co_await Closed(ShowModal<PopupUserName1Modal>()->Setup([] {
        PlayerManager::Instance()->GetPlayerData().dn = true;
        EventUtil::Player::OnNameChange.Raise();
    }));
}

// The attribute panel opens by itself for its lesson, after the announcements, and the coach's later steps wait for it.
Routine HomeUI::OfferSkillPoints()
{
    if (!skpTab)
        co_return;
    skpTab->HoldLesson(false);
    // A copy is captured, so the wait also ends if the tab is destroyed before its lesson is
    // settled.
    const Ref<SKPButtonUI> tab = skpTab;
    co_await Until([tab] { return !tab || tab->LessonSettled(); });
}

// The first lesson and both sparring fights lie behind the same button.
Routine HomeUI::HomeLearnTutorialCR()
{
    // Skipped while the guide is already being seen, or it would open a second time.
    if (!TutorialFinished(Tutorial::LearnFirst) && !TutorialUtil::TutorialSeeing("TutorialLearn1Modal"))
        co_await ShowGuide(Guide::TutorialLearn1Modal, {pveButtonUI});

    const bool secondSparringDue = !TutorialFinished(Tutorial::Sparring2) && TutorialFinished(Tutorial::Arsenal1) &&
                                   TutorialFinished(Tutorial::ArsenalFinger) &&
                                   !TutorialFinished(Tutorial::PVPUnlocked);
    // The lessons are looked up again here, since the player may have finished one while the guide
    // was open.
    if (!TutorialFinished(Tutorial::LearnFirst) || !TutorialFinished(Tutorial::Sparring) || secondSparringDue)
        PointAt(pveButtonUI, PointFrom::Left);
}

Routine HomeUI::HomePVPUnlockedCR()
{
    co_await SkpTutorialClosed();
    if (!IsOnlineUnlocked() || TutorialFinished(Tutorial::PVPUnlocked))
        co_return;
    co_await ShowGuide(Guide::TutorialHomeFightOnlineModal);
    // Marked after the guide has been awaited, so a player who leaves before closing it gets it
    // again.
    co_await TutorialUtil::Finish(Tutorial::PVPUnlocked);
}

// An event that ends while the player stays here brings its rewards, and lights the dot then.
Routine HomeUI::WatchEventsCR()
{
    constexpr double afterEnd = 2;
    // Ends when the dot is lit or no joined event remains. If an event ended without news, the
    // next round looks for the next end.
    while (!eventBtnNotification->IsActive())
    {
        const std::optional<DateTime> end = co_await EventManager::NextJoinedEventEnd();
        if (!end)
            co_return;
        // Compared with the server's time, so a wrong clock on the device does not matter.
        co_await Until([end] { return ServerManager::Instance()->ServerDateTime() > *end; });
        co_await Seconds(afterEnd);
        eventBtnNotification->SetActive(co_await EventsUI::HasNews());
    }
}

Routine HomeUI::UpdateRankBadgesCR()
{
    for (const std::string& id : co_await RankManager::UpdateRankBadges())
    {
        // A fresh future for each badge: the popup receives the resolver and the loop waits for
        // it, so the badges come one at a time.
        Future<> closed;
        ShowModal<PopupRankBadge1Modal>()->Setup(id, closed.Resolver());
        co_await closed;
    }
}

Routine HomeUI::HomeSecondTutorialCR()
{
    co_await SkpTutorialClosed();
    // Holds up the rest of StateCR, including the finger tour and the skill reset lesson, until
    // the first lesson is done.
    co_await Until([] { return TutorialFinished(Tutorial::LearnFirst); });
    Spawn(TutorialUtil::Finish(Tutorial::SecondHome));
}

Routine HomeUI::HomeEventsTutorialCR()
{
    // This routine is started both from StateCR and when the daily gift closes; the second
    // condition makes a later start do nothing once the lesson is finished.
    if (!TutorialFinished(Tutorial::DailyGiftFinger) || TutorialFinished(Tutorial::HomeEvents))
        co_return;
    co_await ShowGuide(Guide::TutorialHomeEvents);
    PointAt(eventsButtonUI, PointFrom::Right);
    Spawn(TutorialUtil::Finish(Tutorial::HomeEvents));
}

void HomeUI::HomeFingerTutorialCR()
{
    struct Stop
    {
        Tutorial tutorial;
        /// Null for a tutorial that is finished elsewhere, and until which the tour pauses.
        Ref<Widget> button;
        PointFrom side = PointFrom::Right;
    };
    // The order is the order of the tour, and the first unfinished entry decides. With Sparring
    // and ArsenalFinger done but PVPUnlocked open, the entry has no button and no hand appears.
    // Once PVPUnlocked is done too, the hand points at the online button from the left.
    const Stop tour[] = {
        {Tutorial::Sparring},
        {Tutorial::ArsenalFinger, arsenalButtonUI},
        {Tutorial::PVPUnlocked},
        {Tutorial::PVPFinishedFinger, pvpButtonUI, PointFrom::Left},
        {Tutorial::RankFinger, rankButtonUI},
        {Tutorial::ZirazivodFinger, ziraZivodButtonUI},
        {Tutorial::CustomizeFinger, customizeButtonUI, PointFrom::Above},
        {Tutorial::DailyGiftFinger},
        {Tutorial::HomeEvents},
        {Tutorial::HomeEventsFinger, eventsButtonUI},
    };
    const Stop* next = std::ranges::find_if_not(tour, TutorialFinished, &Stop::tutorial);
    // The end has to be ruled out before the entry is read; it means that the whole tour is
    // finished.
    if (next != std::end(tour) && next->button)
        PointAt(next->button, next->side);
}

Routine HomeUI::HomeResetSkpLevel6CR()
{
    if (TutorialFinished(Tutorial::ResetSkpLevel6) || CurrentAvatar()->content.lv < skillResetLevel)
        co_return;
    // The lesson about resetting waits until the free points are spent. The avatar is fetched anew
    // at every check, so later spending is noticed.
    co_await Until([] { return AvatarUtil::GetCurrentFreePoints(*CurrentAvatar()) <= 0; });
    co_await SkpTutorialClosed();
    co_await ShowGuide(Guide::TutorialLevel6ResetSkp1Modal);
    PointAt(customizeButtonUI, PointFrom::Above);
}

// With the flag unset the condition holds from the start, so awaiting it costs nothing when no
// lesson is open.
Until HomeUI::SkpTutorialClosed() const
{
    return Until([this] { return !openedSkpTutorial; });
}

void HomeUI::PointAt(const Ref<Widget>& button, PointFrom side)
{
    // The previous hand is hidden first, so the screen shows one hint at a time even though
    // several routines call this.
    if (handTooltip)
        handTooltip->HideAction();
    handTooltip = TutorialUtil::CreatePointingHand(button, side);
}

void MatchUI::Describe(Fields& fields)
{
    ProfileTemplate::Describe(fields);
    DODU_BIND(fields, sparringBtn, learningBtn);
    DODU_HANDLERS(fields, SparringAction, LearningAction, CloseAction);
}

void MatchUI::OnStart()
{
    const bool secondSparringDue = !TutorialFinished(Tutorial::Sparring2) &&
                                   TutorialFinished(Tutorial::ArsenalFinger) &&
                                   !TutorialFinished(Tutorial::PVPUnlocked);
    // The first lesson takes precedence: until it is finished the hand stays off the sparring
    // button, whatever else is due.
    if (!TutorialFinished(Tutorial::LearnFirst))
        TutorialUtil::CreatePointingHand(learningBtn, PointFrom::Left);
    else if (!TutorialFinished(Tutorial::Sparring) || secondSparringDue)
        TutorialUtil::CreatePointingHand(sparringBtn, PointFrom::Right);
}

void MatchUI::SparringAction()
{
    // The arsenal's lesson comes between the first sparring fight and the second.
    if (TutorialFinished(Tutorial::Sparring) && !TutorialFinished(Tutorial::Sparring2) &&
        !TutorialFinished(Tutorial::ArsenalFinger) && CanMakeTheLessonSwap())
    {
        // Reached when the first sparring fight is done, the second is not, and the swap is
        // possible but not yet made. A player who cannot afford the card skips this and may fight.
        ShowModal<PopupMessage1Modal>()->Setup(Texts::ftue::learn_sparring_arsenal_tutorial_error_title(),
                                               Texts::ftue::learn_sparring_arsenal_tutorial_error_text(
                                                   CardTitle(TutorialUtil::Constants::arsenalTutorialCardToSwapId),
                                                   CardTitle(TutorialUtil::Constants::arsenalTutorialCardToUnlockId)));
        // Returns before the click is reported, so unlike the online button a refused click is not
        // counted here.
        return;
    }
    EventUtil::Analytics::OnBtnClick.Raise("BtnSparring");
    ChallengeManager::PVEAction();
}

void MatchUI::LearningAction()
{
    Open("BtnLearning", Screen::LearnScreen);
}

void MatchUI::CloseAction()
{
    // Closing means selecting the home screen: the controller unloads this screen as part of
    // opening that one.
    EventUtil::Screen::OnSelected.Raise(Screen::HomeScreen, {});
}
}
