#pragma once

#include "game/match/clients/MatchManagerClient.hpp"
#include "protocol/Relay.hpp"

namespace Ferrowind
{
/// The client of fights between two players: it finds a room at the relay, makes an entity for each player in it, and
/// hands them their messages.
class MatchManagerOnlineClient final : public MatchManagerClient
{
public:
    /// Joins a room that lets the avatar's level in, or opens one for these levels.
    void Connect(const AvatarData& fighter, int minLv, int maxLv);
    /// Joins a friend's room, or opens it.
    void Connect(const AvatarData& fighter, std::string roomId);

    /// Leaves the relay, and says at once which side is to blame.
    void Disconnect(bool local);
    void Cancel() { Disconnect(true); }
    void CancelError() { Disconnect(false); }

    void Clear() override;

    /// False when the line is down.
    bool Raise(int code, std::string content, Relay::EventOptions options);

    /// These say whether it was the local side.
    Event<bool> disconnected;
    Event<bool> pinged;
    /// A message that carries a fighter, and that this game cannot take; and why.
    Event<bool, std::string> fighterRefused;
    /// The opponent's game cannot take this side's fighter, or its own, and has said why.
    Event<std::string> peerRefused;

private:
    void OnUpdate() override;
    void OnQuit() override { Cancel(); }

    void Join(const AvatarData& fighter, Relay::Join join);
    void Handle(const Relay::Message& message);
    void OnJoined(const Relay::Joined& joined);
    void OnEvent(const Relay::Event& event);

    AvatarData avatar;
};
}
