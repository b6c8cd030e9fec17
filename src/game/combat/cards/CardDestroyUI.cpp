/*
 * The fuse must be playing when this starts, and the embers when it ends, or there is nothing to
 * wait for.
 */
#include "game/combat/cards/CardDestroyUI.hpp"

namespace Ferrowind
{
DODU_COMPONENT(CardDestroyUI);

Routine CardDestroyUI::SetupCR(Action startCallback)
{
    co_await Until([this] { return !fuse->IsPlaying(); });
    Invoke(startCallback);
    co_await Until([this] { return !embers->IsPlaying(); });
    DestroyObject();
}
}
