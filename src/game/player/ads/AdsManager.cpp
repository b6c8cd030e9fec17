/*
 * Starts the advertising services, passes on the player's consent, waits for videos and shows
 * them. SeeVideo asks the service to begin, reports a refusal and, once a video may run, hands
 * over to a panel whose callback settles the result. The consent is read from the player, so the
 * player's data must be there before InitializeCR runs.
 */
#include "game/player/ads/AdsManager.hpp"

#include "game/backend/BackendUtil.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/ads/RewardedVideoUI.hpp"
#include "game/popups/Popups.hpp"
#include "texts/common.hpp"

namespace Ferrowind
{
namespace
{
AdServices& Ads()
{
    return BackendUtil::GetServices().Ads();
}

/// The billboard service's own codes.
int UserIdKind(AuthTypes signIn)
{
    switch (signIn)
    {
    case AuthTypes::Apple: return 7;
    case AuthTypes::Email: return 6;
    case AuthTypes::SocialNet: return 1;
    case AuthTypes::Google: return 3;
    default: return 0;
    }
}

/// Whether the player wants another try.
Task<bool> ReportFailure(AdsManager::OnFailure onFailure)
{
    const std::string message = Texts::common::video_ads_fail_token();
    if (onFailure == AdsManager::OnFailure::Ask)
        co_return co_await Popups::Ask(Texts::common::error_token(), message);
    if (onFailure == AdsManager::OnFailure::OfferRetry)
        co_return co_await Popups::Retry(message);
    Popups::ShowError(message);
    co_return false;
}
}

Routine AdsManager::InitializeCR()
{
    // The videos are started only once, but the billboard's user and consent are set by each call,
    // so a repeated one passes on a changed sign-in.
    if (!std::exchange(initialized, true))
        Ads().StartVideos(PlayerManager::Instance()->UserAdsConsent());
    BillboardSetUserAndConsent();
    co_await EndOfFrame();
}

void AdsManager::BillboardSetUserAndConsent() const
{
    const bool consent = PlayerManager::Instance()->UserAdsConsent();
    const AdServices::User user{AuthManager::Instance()->BackendId(), UserIdKind(AuthManager::AuthType())};
    // Without consent the user's identity is left out and only the refusal is passed on.
    Ads().billboard = {consent ? std::optional(user) : std::nullopt, consent};
}

void AdsManager::GetVideo(Action avaliableCallback)
{
    // Stopping the old wait drops its callback, so a new request replaces the earlier one.
    getVideoCR.Stop();
    getVideoCR = StartTask(GetVideoCR(std::move(avaliableCallback)));
}

Routine AdsManager::GetVideoCR(Action avaliableCallback)
{
    co_await Until([] { return Ads().IsVideoAvailable(); });
    Invoke(std::move(avaliableCallback));
}

Task<bool> AdsManager::SeeVideo(OnFailure onFailure)
{
    // With Tell, the first problem ends the loop after its message; Ask and OfferRetry go on for
    // as long as the player agrees.
    while (const auto problem = Ads().BeginVideo())
    {
        // The log gets the service's own reason, while the player sees a general text.
        SystemUtil::Log<AdsManager>(*problem, LogType::Warning);
        if (!co_await ReportFailure(onFailure))
            co_return false;
    }
    Future<bool> rewarded;
    ContentUtil::Instantiate<RewardedVideoUI>("UI/Ads/RewardedVideoUI.xml", GetObject())->Play(rewarded.Resolver());
    co_return co_await rewarded;
}
}
