/*
 * Offers a video that gives the current avatar its rest back: the conditions are tested first,
 * then a video is asked for, and its callback opens a popup whose two answers each start their own
 * routine.
 */
#include "game/screens/events/RestOffer.hpp"

#include "game/avatar/AvatarManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/packs/OfferModals.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/ads/AdsManager.hpp"
#include "game/popups/Popups.hpp"
#include "records/rules/ProductRules.hpp"

namespace Ferrowind
{
namespace
{
/// A player who has bought off the advertisements rests without one.
Routine SeeVideoRestAds()
{
    const bool isAdFree = PlayerManager::Instance()->GetPlayerData().nad > 0;
    // For an ad-free player the test stops at its first half, so no video is requested. A video
    // that yields false ends the routine before the rest is granted.
    if (!isAdFree && !co_await AdsManager::Instance()->SeeVideo(AdsManager::OnFailure::OfferRetry))
        co_return;
    const BusyDialog busy;
    EventUtil::Analytics::OnBtnClick.Raise("AvatarTiredWatched");
    co_await AvatarManager::Instance()->UpdateAvatarRestAds();
}

Routine NotSeeVideRestAds()
{
    const BusyDialog busy;
    EventUtil::Screen::OnSelected.Raise(Screen::ShopScreen, ProductFilter::XP);
    co_await AvatarManager::Instance()->UpdateAvatarNotSeeRestAds();
}
}

void OfferRestVideo()
{
    const AvatarPtr avatar = AvatarManager::Instance()->CurrentAvatar();
    // The ads manager is tested here because the call below goes through it.
    if (!avatar || !avatar->content.ef.rest.adsShow || avatar->content.ef.rest.count != 0 || !AdsManager::Instance())
        return;
    AdsManager::Instance()->GetVideo([] {
        EventUtil::Analytics::OnBtnClick.Raise("BtnAvatarTired");
        ShowModal<PopupShowAvatarTired>()->Setup([] { Spawn(SeeVideoRestAds()); }, [] { Spawn(NotSeeVideRestAds()); });
    });
}
}
