#pragma once

#include "engine/Api.hpp"

namespace Ferrowind
{
/// The button that pays tokens for a video, a few times over, and then counts down to the next cycle.
class AdsTokenUI : public Component
{
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override { StartTask(VideoAds()); }
    void OnUpdate() override;
    Routine VideoAds();
    void SeeAdsAction() { StartTask(SeeAdsCR()); }
    Routine SeeAdsCR();

    Ref<Button> videoAdsButton;
    Ref<Text> videoAdsText;
    Ref<Text> countText;
    bool active = false; ///< A video is available.
};

/// Shows how long the advertisements stay off, while they are.
class AdsNoUI : public Component
{
public:
    void Describe(Fields& fields) override;

private:
    void OnUpdate() override;
    void UseNoAdsAction();

    Ref<Widget> contentHolder;
    Ref<Text> noAdsTime;
};
}
