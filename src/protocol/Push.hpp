#pragma once

#include "records/Fields.hpp"

#include <string>

namespace Ferrowind
{
/// What the server sends down the push socket. The device's only message up is its token.
struct PushMessage
{
    std::string Type;
    std::string Data; ///< A JSON object, as text.

    JSON_FIELDS(Type, Data)
};

/// The server's answer to the token: from here on, nothing is missed.
inline constexpr std::string_view pushGreeting = "listening";

namespace PushType
{
inline constexpr const char* disconnectOldDevices = "DisconnectOldDevices";
inline constexpr const char* inviteChallengeFriend = "InviteChallengeFriend";
inline constexpr const char* refuseChallengeFriend = "RefuseChallengeFriend";
inline constexpr const char* cancelChallengeFriend = "CancelChallengeFriend";
inline constexpr const char* inviteFriend = "InviteFriend";
inline constexpr const char* friendAdded = "FriendAdded";
inline constexpr const char* eventNotify = "EventNotify";
}
}
