#pragma once

#include "records/BaseData.hpp"
#include "records/RuleData.hpp"

#include <chrono>

/// An avatar's charges of rest. Each fight spends one for more experience, and they come back with time.
namespace Ferrowind::Server::Rest
{
void Refill(const RuleData& rules, EffectData& rest);
void Advance(const RuleData& rules, EffectData& rest, std::chrono::milliseconds elapsed);

/// False when there was none. Spending the last makes the next slower, and has the game offer a video.
bool Spend(const RuleData& rules, EffectData& rest);
}
