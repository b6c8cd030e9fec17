#pragma once

#include "fight/opponent/ComputerCorner.hpp"
#include "game/match/entities/MatchManagerEntity.hpp"

namespace Ferrowind
{
/// Either side of a fight against the computer.
class MatchManagerOfflineEntity final : public MatchManagerEntity
{
public:
    explicit MatchManagerOfflineEntity(MatchManagerClient& client) : MatchManagerEntity(client) {}

    void StartLocalEntity();

    /// The opponent's level lies from `minLv` up to but not including `maxLv`; with both 0, around the player's.
    void StartRemoteEntity(int minLv, int maxLv);

    /// The computer's fighter again, from the fight's dice. Nothing in a lesson.
    void PutUpComputer();

private:
    void Deliver(const MatchManagerSyncModel& message) override;

    void EnterLesson(bool local);
    void EnterComputer();

    ComputerOpponent opponent;
};
}
