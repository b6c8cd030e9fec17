#pragma once

#include "engine/Api.hpp"

namespace Ferrowind
{
/// Stands in for a rewarded video: a full-screen panel that counts down, and can be closed early for no reward.
class RewardedVideoUI : public Component
{
public:
    /// The callback is told whether it ran to its end.
    void Play(std::function<void(bool)> callback);
    void Describe(Fields& fields) override;

private:
    void CloseAction() { Finish(false); }
    void ShowTimeLeft(float seconds);
    void Finish(bool rewarded);

    Ref<Gauge> ring;
    Ref<Text> secondsText;
    Ref<Text> hintText;
    std::function<void(bool)> closeCallback;
};
}
