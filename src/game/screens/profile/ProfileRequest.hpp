#pragma once

#include "engine/time/Routine.hpp"
#include "game/core/Screen.hpp"
#include "game/core/Value.hpp"
#include "records/AvatarData.hpp"

namespace Ferrowind
{
/// The argument of `Screen::ProfileScreen`: whose profile to show, and where its back button leads.
struct ProfileRequest
{
    std::string id;
    std::string displayName;
    std::string avatarId; ///< The avatar to show first; empty for the first of the list.
    AvatarList avatars;
    Screen back = Screen::HomeScreen;
    std::string country;
    Value parameters; ///< Handed to the `back` screen.

    /// Where `avatarId` stands in `avatars`, if it does.
    std::optional<int> AvatarIndex() const;
};

/// Fetches the player's avatars under the busy dialog, and opens the profile with them. False when they could not be
/// had, or the one asked for is no longer among them.
Task<bool> OpenProfile(ProfileRequest request);
}
