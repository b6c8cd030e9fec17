#pragma once

#include "game/match/MatchManager.hpp"
#include "support/Driver.hpp"

namespace Ferrowind::Testing
{
/// Plays the fight that has just been started, from the search to the settlement, calling the match manager in the
/// order in which the lobby and the combat scene do. It shows nothing and picks its cards by lot.
class FightBot : public Component
{
public:
    /// Runs the game until its player can start a fight.
    static void AwaitPlayer(Driver& game);

    /// With `stopRound` it stands still once that round's hands are dealt.
    static Ref<FightBot> Start(int stopRound = 0);

    /// What the lobby does, up to saying that the player is ready.
    static Routine Meet();

    bool HasStopped() const { return stopped; }
    /// The fight has ended and is settled, or nobody was found.
    bool IsDone() const { return done; }

    Event<> roundPlayed;

private:
    void OnStart() override;
    Routine Fight();
    Task<bool> PlayRound();
    Routine FallBack();
    Routine AwaitEnd(Routine end);

    MatchManager& match = *MatchManager::Instance();
    RoutineHandle fight;
    int stopRound = 0;
    bool stopped = false;
    bool done = false;
};
}
