#pragma once

#include "game/match/LocalPlayer.hpp"
#include "support/FightBot.hpp"
#include "support/GameTest.hpp"

namespace Ferrowind::Testing
{
/// A started game whose player has an avatar.
class MatchTest : public GameTest
{
protected:
    void SetUp() override { FightBot::AwaitPlayer(Start({.veteran = true})); }

    static MatchManager& Match() { return *MatchManager::Instance(); }
    static const MatchManagerModel& Own() { return Match().LocalEntity()->model; }

    void AwaitDone(const Ref<FightBot>& bot)
    {
        Await("the end of the fight", [&] { return bot->IsDone(); });
    }

    Ref<FightBot> PlayUntilRound(int round)
    {
        const Ref<FightBot> bot = FightBot::Start(round);
        Await("the round", [&] { return bot->HasStopped(); });
        return bot;
    }
};
}
