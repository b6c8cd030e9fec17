/*
 * Draws the player's packs on the home screen and turns taps into server actions. The shelf makes
 * one widget for each pack record, and the widget reads that shared record while it waits, so a
 * timer written by `PlayerActions` shows up without a refresh call. Rewards travel back through
 * the `opened` event. The shelf then shows them and rebuilds its widgets from `PlayerManager`,
 * because opening a slot pack replaces the records the old widgets hold.
 */
#include "game/packs/PackSlots.hpp"

#include "game/core/EventUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/core/startup/InitializerManager.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/core/widgets/UIAnimations.hpp"
#include "game/match/RuleManager.hpp"
#include "game/packs/OfferModals.hpp"
#include "game/packs/PackItems.hpp"
#include "game/packs/PackReveal.hpp"
#include "game/player/PlayerActions.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/Purchases.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"
#include "game/popups/Popups.hpp"
#include "game/tutorial/Guides.hpp"
#include "game/tutorial/TutorialUtil.hpp"
#include "records/rules/PackPrice.hpp"
#include "texts/pack.hpp"

namespace Ferrowind
{
namespace
{
const PlayerData& Player()
{
    return PlayerManager::Instance()->GetPlayerData();
}
}

DODU_COMPONENT(PackTimeUI);
DODU_COMPONENT(PackAccompUI);
DODU_COMPONENT(PackShelfUI);

void PackTimeUI::Describe(Fields& fields)
{
    DODU_BIND(fields, packImage, availableToOpenContainer, availableToOpenTime, buyToOpenContainer, valueToBuy);
    DODU_BIND(fields, timeToOpen, adVideo, readyToOpenContainer, openNowText);
    DODU_HANDLERS(fields, OptionAction);
}

Ref<PackTimeUI> PackTimeUI::Setup(PlayerPackPtr pack)
{
    packData = std::move(pack);
    PackUtil::LoadPicture(packData->type, packImage);
    availableToOpenTime->SetText(PackUtil::OpenTimeText(packData->openTime));
    StartTask(ShowStateCR());
    return this;
}

Routine PackTimeUI::ShowStateCR()
{
    // The record is shared with `PlayerActions`, which sets `unlocking` when a start, a video or a
    // token payment succeeds. That alone ends this wait.
    co_await Until([this] { return packData->unlocking; });
    availableToOpenContainer->SetActive(false);
    buyToOpenContainer->SetActive(true);
    packImage->GetComponent<UIAnimation>()->StartAnimation(1);
    // Price, videos and time are read anew each frame, since the clock in `PlayerManager` and the
    // player's payments both change the record while this runs.
    while (!PackUtil::IsReady(*packData))
    {
        adVideo->SetActive(packData->videoAds > 0);
        valueToBuy->SetText(Texts::pack::pack_value_token(PackUtil::TokenPrice(*packData)));
        timeToOpen->SetText(SystemUtil::GetTimeHHMMSS(static_cast<double>(PackUtil::TimeLeft(*packData))));
        co_await NextFrame();
    }
    buyToOpenContainer->SetActive(false);
    readyToOpenContainer->SetActive(true);
    openNowText->StartAnimation(1, 0.5f);
}

void PackTimeUI::OptionAction()
{
    // The step is kept as a member pointer, so its routine is created only when the callback runs
    // and not when the modal is built.
    const auto starting = [this](Routine (PackTimeUI::*step)()) -> Action {
        return Guard([this, step] { StartTask((this->*step)()); });
    };
    const Action pay = starting(&PackTimeUI::UnlockWithToken);

    PlayEffect(Sound::UIClickPack);
    // The order of the cases matters. The first looks at all slots: while one pack is unlocking, a
    // tap on another locked one falls through to the last modal, which offers payment only. That
    // modal also serves an unlocking pack with no videos left.
    if (std::ranges::none_of(Player().pk, &PlayerPackData::unlocking))
        ShowModal<PopupPackTime1Modal>()->Setup(*packData, starting(&PackTimeUI::StartUnlock), pay);
    else if (PackUtil::IsReady(*packData))
        StartTask(Open());
    else if (packData->unlocking && packData->videoAds > 0)
        ShowModal<PopupPackTime2Modal>()->Setup(packData, starting(&PackTimeUI::UnlockVideoAds), pay);
    else
        ShowModal<PopupPackTime3Modal>()->Setup(packData, pay);
}

Routine PackTimeUI::StartUnlock()
{
    const BusyDialog busy;
    PlayEffect(Sound::ShopGeneralItem);
    if (co_await PlayerActions::StartUnlockPack(packData))
        PlayEffect(Sound::UIUnblock);
}

Routine PackTimeUI::UnlockWithToken()
{
    EventUtil::Analytics::OnBtnClick.Raise("UnlockPackWithToken");
    PlayEffect(Sound::ArsenalGenericButton);
    // Worked out once, because the clock keeps running during the awaits. The same number is held
    // against the balance and sent to the server.
    const int price = PackUtil::TokenPrice(*packData);
    if (!Purchases::RequireFunds(CurrencyCode::token, price))
        co_return;

    const BusyDialog busy;
    if (!co_await PlayerActions::UnlockTokenPack(packData, price))
        co_return;
    PlayEffect(Sound::AvatarBuy);
    // `Open` may show a guide and puts up its own busy dialog, so this one goes first.
    busy.Hide();
    co_await Open();
}

Routine PackTimeUI::UnlockVideoAds()
{
    const BusyDialog busy;
    PlayEffect(Sound::ArsenalGenericButton);
    // With no-ads time left, a different server function is called. Both have the same signature,
    // so one variable can hold either.
    const auto shorten = Player().nad > 0 ? PlayerActions::VideoAllAdsPack : PlayerActions::VideoAdsPack;
    if (co_await shorten(packData))
        PlayEffect(Sound::UIClaim);
}

Routine PackTimeUI::Open()
{
    // The guide needs the player's input and so comes before the busy dialog.
    if (!TutorialUtil::TutorialFinished(Tutorial::FirstHome))
    {
        co_await ShowGuide(Guide::TutorialHome1Modal);
        co_await TutorialUtil::Finish(Tutorial::FirstHome);
    }
    const BusyDialog busy;
    // Null means that the opening failed and the player gave up. Raising the event is the last
    // step, because the shelf's handler destroys this widget along with its siblings.
    if (const Json rewards = co_await PlayerActions::UnlockNowPack(packData); !rewards.is_null())
        opened.Raise(rewards);
}

void PackAccompUI::Describe(Fields& fields)
{
    DODU_BIND(fields, packImage, quantityText, quantityBar, openLabel, openButton);
    DODU_HANDLERS(fields, OpenAction);
}

Ref<PackAccompUI> PackAccompUI::Setup(const PlayerAccompData& progress)
{
    // Progress of 3 out of 5 gives a bar at 0.6, a half-transparent picture and a disabled button.
    // At 5 out of 5 the button works and the guide may start.
    const bool full = progress.current >= progress.count;
    PackUtil::LoadPicture(progress.type, packImage);
    packImage->SetAlpha(full ? 1 : 0.5f);
    quantityText->SetText(fmt::format("{}/{}", progress.current, progress.count));
    quantityBar->SetValue(static_cast<float>(progress.current) / static_cast<float>(progress.count));
    openButton->SetInteractable(full);
    openLabel->SetActive(full);
    if (full)
    {
        packImage->GetComponent<UIAnimation>()->StartAnimation(1);
        StartTask(IntroduceCR());
    }
    return this;
}

Routine PackAccompUI::IntroduceCR()
{
    if (TutorialUtil::TutorialFinished(Tutorial::AccomplishedPack))
        co_return;
    co_await ShowGuide(Guide::TutorialAccomplishedPack1Modal, {openButton});
    co_await TutorialUtil::Finish(Tutorial::AccomplishedPack);
}

Routine PackAccompUI::OpenCR()
{
    const BusyDialog busy;
    if (const Json rewards = co_await PlayerActions::UnlockNowAccomp(); !rewards.is_null())
        opened.Raise(rewards);
}

void PackShelfUI::Describe(Fields& fields)
{
    DODU_BIND(fields, packHolder, packAccomplishHolder, packTime, packAccomp, emptySlot);
}

Routine PackShelfUI::StartCR()
{
    // `SetPacks` reads the player's records and the rules, so it has to wait for the start-up.
    co_await StartUp();
    SetPacks();
}

void PackShelfUI::SetPacks()
{
    packHolder->DestroyChildren();
    for (const PlayerPackPtr& pack : Player().pk)
        packTime.Instantiate<PackTimeUI>(packHolder)
            ->Setup(pack)
            ->opened.Subscribe(this, &PackShelfUI::ShowPackContent);
    // With 2 packs and a maximum of 4, two empty slots are added. The signed size keeps the
    // comparison right, and a full shelf gets none.
    for (auto slot = std::ssize(Player().pk); slot < RuleManager::RulesData().progressionRules->maxPacks; ++slot)
        emptySlot.Instantiate(packHolder);

    packAccomplishHolder->DestroyChildren();
    if (Player().ac)
        packAccomp.Instantiate<PackAccompUI>(packAccomplishHolder)
            ->Setup(*Player().ac)
            ->opened.Subscribe(this, &PackShelfUI::ShowContent);
}

void PackShelfUI::ShowPackContent(const Json& rewards)
{
    // Slot packs alone are reported here. The accomplishment pack is subscribed straight to
    // `ShowContent`.
    AnalyticsUtil::SendPackInfo(rewards);
    ShowContent(rewards);
}

void PackShelfUI::ShowContent(const Json& rewards)
{
    ShowModal<PopupPackTime4Modal>()->Setup(rewards);
    // The action has already mirrored the reply, so this reads the records as they are after the
    // opening.
    SetPacks();
}
}
