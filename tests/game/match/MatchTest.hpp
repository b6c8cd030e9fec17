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
    // The bot plays far faster than anyone could, and the server would refuse its reports.
    void SetUp() override
    {
        FightBot::AwaitPlayer(
            Start({.veteran = true, .adjustServer = [](Server::Setup& setup) { setup.settings.fights = {}; }}));
    }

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
