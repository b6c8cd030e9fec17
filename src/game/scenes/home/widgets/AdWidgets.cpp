/*
 * Runs the home screen's video reward button and the display of ad-free time. Once start-up is
 * done, the token button asks for a video, then polls the player's data to decide whether it can
 * be tapped or shows a countdown. A tap claims the reward and asks for the next video before any
 * news is shown.
 */
#include "game/scenes/home/widgets/AdWidgets.hpp"

#include "game/core/EventUtil.hpp"
#include "game/core/startup/InitializerManager.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/match/RuleManager.hpp"
#include "game/packs/PackItems.hpp"
#include "game/player/PlayerActions.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/ads/AdsManager.hpp"
#include "game/popups/Popups.hpp"
#include "records/rules/ProductRules.hpp"
#include "texts/common.hpp"
#include "texts/home.hpp"

namespace Ferrowind
{
DODU_COMPONENT(AdsTokenUI);
DODU_COMPONENT(AdsNoUI);

void AdsTokenUI::Describe(Fields& fields)
{
    DODU_BIND(fields, videoAdsButton, videoAdsText, countText);
    DODU_HANDLERS(fields, SeeAdsAction);
}

Routine AdsTokenUI::VideoAds()
{
    co_await StartUp();
    AdsManager::Instance()->GetVideo(Guard([this] { active = true; }));
}

void AdsTokenUI::OnUpdate()
{
    if (!InitializerManager::InitializeComplete())
        return;
    const PlayerTokenAdsData& cycle = PlayerManager::Instance()->GetPlayerData().ts;
    const int most = RuleManager::RulesData().progressionRules->maxAds;
    const auto wait = static_cast<double>(cycle.endTime - cycle.currentTime);
    // Both conditions are needed: a video that is ready stays locked while the cycle's timer still
    // runs.
    videoAdsButton->SetInteractable(active && wait <= 0);
    videoAdsButton->SetGreyed(!videoAdsButton->IsInteractable());
    videoAdsText->SetText(wait <= 0 ? Texts::home::ad_bonus() : SystemUtil::GetTimeHHMMSS(wait));
    countText->SetActive(wait <= 0);
    // With a maximum of 5, a count of 2 shows 3. A count of 5 shows 5 rather than 0, since this
    // text is visible only when no wait is left.
    countText->SetText(std::to_string(cycle.count == most ? most : most - cycle.count));
}

Routine AdsTokenUI::SeeAdsCR()
{
    EventUtil::Analytics::OnBtnClick.Raise("BtnHomeAds");
    const BusyDialog busy;
    std::optional<int> won;
    // Ad-free time skips the video and goes through a claim call of its own.
    if (PlayerManager::Instance()->GetPlayerData().nad > 0)
        won = co_await PlayerActions::UpdateAllTokenAds();
    else if (co_await AdsManager::Instance()->SeeVideo())
        won = co_await PlayerActions::UpdateTokenAds();

    // The flag drops before the new request, so the button stays locked until that request's
    // callback sets it again, whether or not this tap paid.
    active = false;
    co_await VideoAds();
    if (!won)
        co_return;
    EventUtil::Analytics::OnBtnClick.Raise("HomeAdsWatched");
    Popups::ShowNews(std::nullopt, Texts::common::won_gems_token(PackUtil::AmountText("token", *won)));
}

void AdsNoUI::Describe(Fields& fields)
{
    DODU_BIND(fields, contentHolder, noAdsTime);
    DODU_HANDLERS(fields, UseNoAdsAction);
}

void AdsNoUI::OnUpdate()
{
    if (!InitializerManager::InitializeComplete())
        return;
    const auto left = static_cast<double>(PlayerManager::Instance()->GetPlayerData().nad);
    contentHolder->SetActive(left > 0);
    noAdsTime->SetText(SystemUtil::GetTimeDDOrHHMMSS(left));
}

void AdsNoUI::UseNoAdsAction()
{
    EventUtil::Screen::OnSelected.Raise(Screen::ShopScreen, ProductFilter::MONEY);
}
}
