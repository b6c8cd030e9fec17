#pragma once

#include "game/match/entities/MatchManagerEntity.hpp"
#include "protocol/Relay.hpp"

namespace Ferrowind
{
class MatchManagerOnlineClient;

/// Either side of a fight between two players. The opponent's only ever receives.
class MatchManagerOnlineEntity final : public MatchManagerEntity
{
public:
    explicit MatchManagerOnlineEntity(MatchManagerOnlineClient& client);

    void StartLocalEntity(const Relay::Player& player, const AvatarData& avatar);
    /// Its avatar arrives with its messages.
    void StartRemoteEntity(const Relay::Player& player);

    void SendEmote(const std::string& id, bool emote) override;

private:
    void OnUpdate() override;
    void Deliver(const MatchManagerSyncModel& message) override;
    bool Admit(MatchManagerSyncModel& message) override;

    void Identify(const Relay::Player& player);
    Routine RetryCR(MatchManagerSyncModel message);

    MatchManagerOnlineClient& onlineClient;
    RoutineHandle sendCR;
    int failCount = 0;
    std::optional<double> lastPing;
};
}
