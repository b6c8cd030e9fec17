#pragma once

#include "engine/Api.hpp"

namespace Ferrowind
{
class PlayerProfileLobbyUI;

/// Stands one side of the present fight at its edge of the screen, facing the other, and fills in its card. That side's
/// avatar must be known.
Routine PresentFighter(bool local, Ref<Object> avatarContainer, Ref<PlayerProfileLobbyUI> profile);
}
