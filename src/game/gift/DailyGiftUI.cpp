/*
 * Shows the run of daily gifts as cards in a dialog and marks the home button while a gift can be
 * claimed. Filling the dialog also raises `EventUtil::DailyGift::OnModified`, to which the home
 * button listens, so its icon and its wait follow claims and resets. A claim goes from the card's
 * callback to the dialog, which plays a video if one is needed, opens the gift, starts the reveal
 * and reads the state again. A lapsed run leads to a question about resetting it instead.
 */
#include "game/gift/DailyGiftUI.hpp"

#include "base/Strings.hpp"
#include "game/backend/ServerManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/core/startup/InitializerManager.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/core/util/Ticker.hpp"
#include "game/gift/DailyGiftManager.hpp"
#include "game/match/RuleManager.hpp"
#include "game/packs/PackItems.hpp"
#include "game/packs/PackReveal.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/ads/AdsManager.hpp"
#include "game/popups/Popups.hpp"
#include "game/tutorial/TutorialUtil.hpp"
#include "records/rules/ProductRules.hpp"
#include "texts/daily_gift.hpp"

namespace Ferrowind
{
namespace
{
using TutorialUtil::TutorialFinished;

const RuleDailyGiftsData& Rules()
{
    // Needs the rules to be loaded, with their daily gift part present.
    return *RuleManager::RulesData().dailyGiftRules;
}

Routine RevealGift(Json itemsAdded)
{
    const Json& pack = JsonAt(itemsAdded, "packRewards");
    // Pack rewards take precedence: when there are any, only the pack is revealed.
    return pack.is_null() ? Popups::RevealItems(itemsAdded) : Popups::RevealPack(pack);
}
}

DODU_COMPONENT(DailyGiftCardUI);
DODU_COMPONENT(PopupDailyGift1Modal);
DODU_COMPONENT(HomeDailyGiftUI);

DailyGiftCardUI::State DailyGiftCardUI::StateOf(int day, const DailyGiftUserData& userData)
{
    const DailyGiftData& run = userData.userDailyGifts;
    // With two gifts opened, day 3 is 1 ahead and next in turn, day 4 is 2 ahead, and days 1 and 2
    // come to 0 or less, which ends as Claimed.
    const int ahead = day - run.numOpen;
    if (ahead > 1)
    {
        // Allows one full opening wait for each day ahead, counted from now. Suppose a wait of 20
        // hours and a reset 100 hours after the start: at hour 50, a day 2 ahead comes to 90 and
        // is still possible, while one 3 ahead comes to 110 and is lost.
        const bool lost = userData.currentTime + Rules().TimeToOpen * ahead > run.timeStart + Rules().TimeToReset;
        return lost ? State::Lost : State::Future;
    }
    if (ahead == 1 && CanBeClaimed(userData.situation))
        return State::Claimable;
    // The run has lapsed: its next day was never claimed, and the reset comes before it.
    if (ahead == 1 && userData.situation == DailyGiftSituation::ResetDailyGift)
        return State::Lost;
    return ahead == 1 && userData.situation == DailyGiftSituation::NotEnoughTime ? State::Waiting : State::Claimed;
}

void DailyGiftCardUI::Describe(Fields& fields)
{
    DODU_BIND(fields, dayCountText, iconImg, quantityIconText, quantityText, claimBtn, timeText, claimedText);
    DODU_BIND(fields, invalidDailyGift, claimDailyGift);
    DODU_HANDLERS(fields, ClaimAction);
}

void DailyGiftCardUI::Setup(int day, const DailyGiftUserData& userData, Action claim)
{
    // Days count from 1 but the list from 0, so day 1 reads entry 0.
    const RuleDailyGiftsItemsData& gift = Rules().DailyGifts.at(day - 1);
    // The item's name alone decides, in any case of letters, whether it gets a pack's picture and
    // name or an item's.
    const bool isPack = Strings::Contains(Strings::Lower(gift.item), "pack");
    if (isPack)
        PackUtil::LoadPicture(gift.item, iconImg);
    else
        TextureUtil::LoadPackItemSprite(gift.item, iconImg);
    quantityIconText->SetText(isPack ? PackUtil::GetName(gift.item) : PackUtil::GetItemName(gift.item, gift.quantity));
    quantityText->SetText(Texts::daily_gift::daily_gift_value(gift.quantity));
    dayCountText->SetText(Texts::daily_gift::daily_gift_days(day));
    claimCallback = std::move(claim);

    // A future day turns on none of the widgets below and shows only its gift.
    const State state = StateOf(day, userData);
    claimedText->SetActive(state == State::Claimed);
    timeText->SetActive(state == State::Waiting);
    claimBtn->SetActive(state == State::Claimable);
    claimDailyGift->SetActive(state == State::Claimable);
    invalidDailyGift->SetActive(state == State::Lost);
    // All three times come from the rules and the server's state, so the device's clock plays no
    // part. Last opened at 1,000,000 ms with a wait of 3,600,000 and a present time of 2,800,000,
    // the card starts at 1,800,000 ms, half an hour.
    if (state == State::Waiting)
        StartTask(CountTime(userData.userDailyGifts.timeLast + Rules().TimeToOpen - userData.currentTime));
}

Routine DailyGiftCardUI::CountTime(std::int64_t left)
{
    // Takes off the time that really passed between laps, as a wait of one second may run longer.
    // With nothing left at the start, the loop is skipped and the button shows at once.
    for (Ticker ticker; left > 0; left -= ticker.Lap())
    {
        timeText->SetText(SystemUtil::GetTimeHHMMSS(static_cast<double>(left)));
        co_await Seconds(1);
    }
    timeText->SetActive(false);
    claimBtn->SetActive(true);
}

void PopupDailyGift1Modal::Describe(Fields& fields)
{
    PopupBaseAlphaModal::Describe(fields);
    DODU_BIND(fields, dailyGiftCardUI, dailyGiftCardContent);
    DODU_HANDLERS(fields, NoAdShopAction);
}

// A player who gives up on the state has nothing left to see or claim here.
Routine PopupDailyGift1Modal::SetProperties()
{
    if (const auto state = co_await DailyGiftManager::GetCurrentDailyGift())
        PopulateDailyGifts(*state);
    else
        Hide();
}

void PopupDailyGift1Modal::PopulateDailyGifts(const DailyGiftUserData& userData)
{
    // The cards are built from scratch for each new state, so the old ones must go first or the
    // days would appear twice.
    dailyGiftCardContent->DestroyChildren();
    // One callback serves all the cards. It names no day, because the request to open a gift
    // carries none and the server settles which one it is.
    const Action claim = Guard([this] { StartTask(ClaimActiveDailyGift()); });
    for (int day = 1; day <= std::ssize(Rules().DailyGifts); ++day)
        dailyGiftCardUI.Instantiate<DailyGiftCardUI>(dailyGiftCardContent)->Setup(day, userData, claim);
    EventUtil::DailyGift::OnModified.Raise(userData);
    // The state that follows a reset comes through here too, so the question returns if that state
    // still calls for a reset.
    if (userData.situation == DailyGiftSituation::ResetDailyGift && IsShowing())
        StartTask(ResetDailyGift());
}

Routine PopupDailyGift1Modal::ClaimActiveDailyGift()
{
    EventUtil::Analytics::OnBtnClick.Raise("BtnClaimDailyGift");
    const BusyDialog busy;
    // The video is started only when `nad` is zero or less; otherwise the test stops at its first
    // half. A video not seen through ends the claim before the server is asked for anything.
    if (PlayerManager::Instance()->GetPlayerData().nad <= 0 && !co_await AdsManager::Instance()->SeeVideo())
        co_return;

    PlayEffect(Sound::UIClaim);
    const auto state = co_await DailyGiftManager::OpenDailyGift();
    EventUtil::Analytics::OnBtnClick.Raise("ClaimDailyGiftWatched");
    // Hidden by hand, since the routine goes on to a question or a reveal while `busy` is still in
    // scope.
    busy.Hide();
    if (!state)
        co_return;
    // The server can answer that the run has lapsed; then nothing is revealed and the reset is
    // offered.
    if (state->situation == DailyGiftSituation::ResetDailyGift)
        co_return co_await ResetDailyGift();

    // Not awaited, so the cards are brought up to date while the reveal plays.
    StartTask(RevealGift(ToJson(state->itemsAdded)));
    co_await SetProperties();
}

Routine PopupDailyGift1Modal::ResetDailyGift()
{
    // A refusal leaves the lapsed run and its cards as they are.
    if (!co_await Popups::Ask(Texts::daily_gift::reset_daily_gift_title(), Texts::daily_gift::reset_daily_gift_msg()))
        co_return;
    const BusyDialog busy;
    if (const auto state = co_await DailyGiftManager::ResetDailyGift())
        PopulateDailyGifts(*state);
}

void PopupDailyGift1Modal::NoAdShopAction()
{
    // Must come before `Hide`: the home button then stops its watch on the dialog, which would
    // otherwise raise `closed` as if the player were back on the home screen.
    leftForShop.Raise();
    EventUtil::Screen::OnSelected.Raise(Screen::ShopScreen, ProductFilter::MONEY);
    Hide();
}

void HomeDailyGiftUI::Describe(Fields& fields)
{
    DODU_BIND(fields, newDailyGiftIcon);
    DODU_HANDLERS(fields, OpenDailyGift);
}

void HomeDailyGiftUI::OnStart()
{
    EventUtil::DailyGift::OnModified.Subscribe(this, &HomeDailyGiftUI::CheckDailyGiftAvailability);
    StartTask(SetProperties());
}

Routine HomeDailyGiftUI::SetProperties()
{
    co_await StartUp();
    using enum Tutorial;
    constexpr std::array before{CustomizeFinger, ArsenalFinger, RankFinger, PVPFinishedFinger, ZirazivodFinger};
    // The hand appears only once the listed tutorials are finished and this one is not.
    if (!TutorialFinished(DailyGiftFinger) && std::ranges::all_of(before, TutorialFinished))
        handTooltip = TutorialUtil::CreatePointingHand(GetWidget(), PointFrom::Below);
    if (const auto state = co_await DailyGiftManager::GetCurrentDailyGift())
        CheckDailyGiftAvailability(*state);
}

// A gift that comes due while the player stays here lights the icon then, as an event that ends does.
void HomeDailyGiftUI::CheckDailyGiftAvailability(const DailyGiftUserData& userData)
{
    newDailyGiftIcon->SetActive(CanBeClaimed(userData.situation));
    // Each new state replaces the wait of the one before. Without this, several waits would run
    // side by side and ask the server repeatedly.
    nextGift.Stop();
    if (userData.situation == DailyGiftSituation::NotEnoughTime)
        nextGift = StartTask(AwaitNextGift(userData.userDailyGifts.timeLast + Rules().TimeToOpen));
}

Routine HomeDailyGiftUI::AwaitNextGift(std::int64_t due)
{
    for (;;)
    {
        co_await Until([due] { return ToEpochMs(ServerManager::Instance()->ServerDateTime()) >= due; });
        // The clock only says when to ask; the server's answer decides. If a gift was opened in
        // the meantime, the state still says NotEnoughTime, and the loop waits again for the later
        // due time.
        const auto state = co_await DailyGiftManager::GetCurrentDailyGift();
        if (!state)
            co_return;
        newDailyGiftIcon->SetActive(CanBeClaimed(state->situation));
        if (state->situation != DailyGiftSituation::NotEnoughTime)
            co_return;
        due = state->userDailyGifts.timeLast + Rules().TimeToOpen;
    }
}

void HomeDailyGiftUI::OpenDailyGift()
{
    EventUtil::Analytics::OnBtnClick.Raise("BtnDailyGift");
    const auto dialog = ShowModal<PopupDailyGift1Modal>();
    if (!TutorialFinished(Tutorial::DailyGiftFinger) && TutorialFinished(Tutorial::CustomizeFinger))
    {
        if (handTooltip)
            handTooltip->HideAction();
        // The lambda must capture nothing: it is a temporary that is gone after this statement,
        // while its routine may still be running.
        Spawn([]() -> Routine { co_await TutorialManager::Instance()->FinishTutorial(Tutorial::DailyGiftFinger); }());
    }
    const RoutineHandle watch = StartTask(CheckDailyGiftClosed(dialog));
    dialog->leftForShop.Subscribe(this, [watch] { watch.Stop(); });
}

Routine HomeDailyGiftUI::CheckDailyGiftClosed(Ref<PopupDailyGift1Modal> dialog)
{
    // The reference turns empty once the dialog is destroyed, which is how closing it is noticed.
    co_await Until([dialog] { return !dialog; });
    closed.Raise();
}
}
