#pragma once

#include "engine/Api.hpp"
#include "engine/ui/Particles.hpp"
#include "game/core/Value.hpp"

namespace Ferrowind
{
/// The explosion of a card that leaves the deck: it smoulders, bursts, and removes itself.
class CardDestroyUI : public Component
{
public:
    /// Calls `startCallback` at the burst, when the card should vanish, and ends with the last ember.
    Routine SetupCR(Action startCallback);

    void Describe(Fields& fields) override { DODU_BIND(fields, fuse, embers); }

private:
    Ref<Particles> fuse;
    Ref<Particles> embers;
};
}
