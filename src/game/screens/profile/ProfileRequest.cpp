/*
 * Fetches a player's avatars, checks that the wanted one is there, and only then raises the change
 * of screen.
 */
#include "game/screens/profile/ProfileRequest.hpp"

#include "game/core/EventUtil.hpp"
#include "game/popups/Popups.hpp"
#include "game/social/FriendManager.hpp"

namespace Ferrowind
{
std::optional<int> ProfileRequest::AvatarIndex() const
{
    // An empty `avatarId` matches the first avatar; an empty list gives no index even then.
    for (int index = 0; index < std::ssize(avatars); ++index)
        if (avatarId.empty() || avatars[index]->characterId == avatarId)
            return index;
    return std::nullopt;
}

Task<bool> OpenProfile(ProfileRequest request)
{
    const BusyDialog busy;
    request.avatars = (co_await FriendManager::GetAvatars(request.id)).value_or(AvatarList());
    if (!request.AvatarIndex())
        co_return false;
    EventUtil::Screen::OnSelected.Raise(Screen::ProfileScreen, request);
    co_return true;
}
}
