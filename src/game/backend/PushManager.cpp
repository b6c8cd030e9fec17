#include "game/backend/PushManager.hpp"

#include "game/backend/BackendUtil.hpp"
#include "game/backend/ServerCall.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/core/routing/RouteManager.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/popups/Popups.hpp"
#include "texts/common.hpp"
#include "texts/friend.hpp"

namespace Ferrowind
{
namespace
{
Json ChallengeArguments(const std::string& friendId)
{
    return {{"DisplayName", AuthManager::Instance()->PlayerName()}, {"FriendBackendId", friendId}};
}

bool IsSignedInAtHome()
{
    return AuthManager::Instance()->GetAuthData() && Scene::Current().Name() == EnumName(Routes::HomeScene);
}
}

Routine PushManager::InitializeCR()
{
    // What still waits was meant for the account before.
    onPushCallbackCR.Stop();
    RegisterAgain();
    co_await EndOfFrame();
}

void PushManager::RegisterAgain()
{
    registerForPushCR.Stop();
    registerForPushCR = StartTask(RegisterForPushCR(BackendUtil::GetServices().Push().Register()));
}

Routine PushManager::RegisterForPushCR(std::string pushToken)
{
    co_await Until(IsSignedInAtHome);
    const BackendReply reply = co_await ServerCall("saveToken", {{"Token", pushToken}});
    SystemUtil::Log<PushManager>(reply ? "RegisterForPush: success" : "RegisterForPush: fail");
    // The line opens only for a saved token. After a lost answer it may have been saved, and else the server cuts
    // the line, which tries again now and then.
    if (reply || reply.serviceError)
    {
        BackendUtil::GetServices().Push().Listen();
        DisconnectOldDevices();
    }
}

void PushManager::DisconnectOldDevices()
{
    ServerCall("disconnectOldDevices", {{"DeviceID", BackendUtil::GetServices().DeviceFingerprint()}})
        .OrRetry(Texts::common::verify_old_devices_fail_token)
        .Start();
}

void PushManager::OnUpdate()
{
    while (const auto message = BackendUtil::GetServices().Push().Receive())
        OnMessageReceived(*message);
}

void PushManager::OnMessageReceived(const PushMessage& message)
{
    SystemUtil::Log<PushManager>("OnMessageReceived: " + message.Type);
    Json data = Json::parse(message.Data, nullptr, false);
    if (message.Type.empty() || !data.is_object())
    {
        SystemUtil::Log<PushManager>("The message has no type or no data", LogType::Warning);
    }
    else if (message.Type == PushType::disconnectOldDevices)
    {
        OnDisconnectDevice(data);
    }
    else
    {
        onPushCallbackCR.Stop();
        onPushCallbackCR = StartTask(OnPushCallbakCR(message.Type, std::move(data)));
    }
}

void PushManager::OnDisconnectDevice(const Json& data)
{
    if (JsonText(JsonAt(data, "DeviceID")) != BackendUtil::GetServices().DeviceFingerprint() && !eviction.IsRunning())
        eviction = StartTask(Popups::Fatal(Texts::common::error_token(), Texts::common::new_device_connected_token()));
}

Routine PushManager::OnPushCallbakCR(std::string type, Json data)
{
    co_await Until([this] { return OnPushCallbak.HasListeners(); });
    OnPushCallbak.Raise(type, data);
}

Task<bool> PushManager::InviteChallengeFriend(std::string roomId, std::string friendId, std::string characterId)
{
    Json arguments = ChallengeArguments(friendId);
    arguments["RoomId"] = roomId;
    arguments["FriendCharacterId"] = characterId;
    const BackendReply reply =
        co_await ServerCall("challengeFriend", arguments).OrTell(Texts::friend_::friend_challenge_fail_token);
    co_return reply.Ok();
}

void PushManager::RefuseChallengeFriend(const std::string& friendId)
{
    ServerCall("refuseChallengeFriend", ChallengeArguments(friendId)).Start();
}

void PushManager::CancelChallengeFriend(const std::string& friendId)
{
    ServerCall("cancelChallengeFriend", ChallengeArguments(friendId)).Start();
}
}
