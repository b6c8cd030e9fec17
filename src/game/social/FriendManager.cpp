/*
 * Sends friendship requests to the server and gathers another player's avatars. Inviting and
 * adding share one call, which names both sides, and each then judges the reply by its own test.
 * Reading avatars takes one call for the listing and one more for each avatar in it. Nothing is
 * kept here between calls.
 */
#include "game/social/FriendManager.hpp"

#include "base/Files.hpp"
#include "game/backend/ServerCall.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "records/AccountRules.hpp"
#include "texts/friend.hpp"

namespace Ferrowind
{
namespace
{
ServerCall FriendCall(const char* function, const std::string& friendId)
{
    const std::string name = AccountRules::WithoutCountry(AuthManager::Instance()->PlayerName());
    return ServerCall(function, {{"DisplayName", name}, {"FriendBackendId", friendId}})
        .OrTell(Texts::friend_::friend_error_token);
}
}

Routine FriendManager::InitializeCR()
{
    try
    {
        Files::WriteIfChanged(Application::DataFolder() / "IconApp.png",
                              Files::Read(Content::Current().File("Icon/IconApp.png")));
    }
    catch (const std::exception& error)
    {
        // A failed read or write of the icon is only logged, so the routine still ends normally.
        SystemUtil::Log<FriendManager>(error.what(), LogType::Warning);
    }
    // Nothing here waits, so this statement is what makes the function a coroutine, as its return
    // type needs.
    co_return;
}

Task<bool> FriendManager::InviteFriend(std::string friendId)
{
    // An invitation succeeds when the reply is an object without an `Error`; adding a friend needs
    // `Added` to be true instead.
    const auto wentOut = [](const Json& result) { return result.is_object() && JsonAt(result, "Error").is_null(); };
    co_return bool(co_await FriendCall("inviteFriend", friendId).Check(wentOut));
}

Task<bool> FriendManager::AddFriend(std::string friendId)
{
    const auto wasAdded = [](const Json& result) { return JsonGet<bool>(result, "Added"); };
    co_return bool(co_await FriendCall("addFriend", friendId).Check(wasAdded));
}

Task<bool> FriendManager::DeleteFriend(std::string friendId)
{
    co_return bool(co_await ServerCall("RemoveFriend", {{"FriendBackendId", friendId}})
                       .OrRetry(Texts::friend_::delete_friend_fail_token));
}

Task<std::optional<AvatarList>> FriendManager::GetAvatars(std::string friendId)
{
    const BackendReply listing = co_await ServerCall("GetAllUsersCharacters", {{"BackendId", friendId}})
                                     .OrRetry(Texts::friend_::fail_to_get_avatar_list_token);
    // Only a failed listing gives nothing at all. A player without avatars gives an empty list.
    if (!listing)
        co_return std::nullopt;

    AvatarList avatars;
    for (const AvatarPtr& avatar : listing.Get<AvatarList>("Characters"))
    {
        const BackendReply reply = co_await ServerCall("GetCharacterData", {{"CharacterId", avatar->characterId}})
                                       .OrRetry(Texts::friend_::get_friend_avatar_data_fail_token);
        // An avatar whose data cannot be had is left out and the rest still come: of three listed
        // with one failure, two are returned.
        if (!reply)
            continue;
        avatar->content = reply.Get<AvatarContentData>("Data");
        avatars.push_back(avatar);
    }
    co_return avatars;
}
}
