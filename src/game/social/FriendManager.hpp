#pragma once

#include "game/core/Manager.hpp"
#include "records/AvatarData.hpp"

namespace Ferrowind
{
/// Makes and ends friendships, and reads other players' avatars. The list of friends itself is the server's: see
/// `PlayerManager::GetPlayerFriends`.
///
/// An operation shows its own failures but no busy dialog, and tells whether it succeeded.
class FriendManager : public Manager<FriendManager>
{
public:
    /// Leaves a copy of the game's icon in the data folder.
    Routine InitializeCR();

    static Task<bool> InviteFriend(std::string friendId);
    /// Accepts that player's invitation.
    static Task<bool> AddFriend(std::string friendId);
    static Task<bool> DeleteFriend(std::string friendId);

    /// Any player's avatars, with what is public of them: looks, name, level and experience. Nothing when the player
    /// gave up.
    static Task<std::optional<AvatarList>> GetAvatars(std::string friendId);
};
}
