/*
 * Runs a countdown of five seconds with the music paused and gives the result through one
 * callback. The end of the countdown and the close action both lead to Finish, which undoes what
 * Play began.
 */
#include "game/player/ads/RewardedVideoUI.hpp"

#include "game/core/EventUtil.hpp"
#include "game/core/util/AnimationUtil.hpp"
#include "game/localization/LanguageManager.hpp"

namespace Ferrowind
{
namespace
{
constexpr float videoSeconds = 5;
}

DODU_COMPONENT(RewardedVideoUI);

void RewardedVideoUI::Describe(Fields& fields)
{
    DODU_BIND(fields, ring, secondsText, hintText);
    DODU_HANDLERS(fields, CloseAction);
}

void RewardedVideoUI::Play(std::function<void(bool)> callback)
{
    closeCallback = std::move(callback);
    EventUtil::Sound::OnPauseMusic.Raise();
    const TextGroup hints = LanguageManager::Instance()->GetTranslationGroup("zirazivod_hints");
    if (!hints.empty())
        hintText->SetText(Rng().Pick(hints).second);
    AnimationUtil::LerpBetweenValues(
        this, videoSeconds, 0, videoSeconds, [this](float left) { ShowTimeLeft(left); }, [this] { Finish(true); });
}

void RewardedVideoUI::ShowTimeLeft(float seconds)
{
    ring->SetValue(seconds / videoSeconds);
    // Rounded up, so 4.2 seconds left show as "5", and "0" appears only at the very end.
    secondsText->SetText(std::to_string(static_cast<int>(std::ceil(seconds))));
}

void RewardedVideoUI::Finish(bool rewarded)
{
    // Stops the countdown, which could otherwise still report a reward after an early close.
    Tween::Kill(this);
    DestroyObject();
    EventUtil::Sound::OnContinueMusic.Raise();
    // The member is emptied first, so the callback cannot run twice.
    Invoke(std::exchange(closeCallback, {}), rewarded);
}
}
