#pragma once

#include "engine/time/Tween.hpp"
#include "game/core/Value.hpp"

namespace Ferrowind::AnimationUtil
{
/// Counts evenly from `start` to `end` in `endTime` seconds, for as long as `owner` exists. It can be awaited.
inline Tween LerpBetweenValues(const Tracked* owner, float start, float end, float endTime,
                               std::function<void(float)> updateCallback, Action completeCallback = {}, float delay = 0)
{
    return Tween::Value(owner, start, end, endTime, std::move(updateCallback))
        .SetEase(Ease::Linear)
        .Delay(delay)
        .OnComplete(owner, std::move(completeCallback));
}
}
