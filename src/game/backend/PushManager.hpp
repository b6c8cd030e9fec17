#pragma once

#include "game/core/Manager.hpp"
#include "protocol/Push.hpp"
#include "records/JsonFwd.hpp"

namespace Ferrowind
{
/// Receives the server's messages, keeps an account to one device at a time, and carries challenges between friends.
class PushManager : public Manager<PushManager>
{
public:
    /// Does not wait for the registration, which goes on once the home scene is reached.
    Routine InitializeCR();

    /// Listens under a new token saved to the session that took the place of an ended one.
    void RegisterAgain();

    /// A message's `PushType` and its data. While nobody listens, the latest message waits for a listener.
    Event<std::string, Json> OnPushCallbak;

    /// Whether the invitation went out, or was accepted. A failure has been shown to the player.
    Task<bool> InviteChallengeFriend(std::string roomId, std::string friendId, std::string characterId);
    void RefuseChallengeFriend(const std::string& friendId);
    void CancelChallengeFriend(const std::string& friendId);

private:
    void OnUpdate() override;
    Routine RegisterForPushCR(std::string pushToken);
    void DisconnectOldDevices();
    void OnMessageReceived(const PushMessage& message);
    void OnDisconnectDevice(const Json& data);
    Routine OnPushCallbakCR(std::string type, Json data);

    RoutineHandle registerForPushCR;
    RoutineHandle onPushCallbackCR;
    RoutineHandle eviction;
};
}
