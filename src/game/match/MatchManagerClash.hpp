#pragma once

#include "engine/scene/Component.hpp"

namespace Ferrowind
{
/// Resolves the rounds of the running fight. Each step ends with the local side's `EndResolution`.
class MatchManagerClash : public Component
{
public:
    /// After the `StartRound` barrier.
    void StartClash();

    /// After the `EndChance` barrier.
    void EndChance();
};
}
