// dodu-fighter: one player of the tests between processes. It looks for a fight on a stand-alone server, plays it, and
// prints a line of JSON for each round and one for the end.

#include "game/match/LocalPlayer.hpp"
#include "records/Json.hpp"
#include "support/Driver.hpp"
#include "support/FightBot.hpp"

#include <CLI/CLI.hpp>

#include <iostream>

namespace Ferrowind::Testing
{
namespace
{
void Say(const Json& line)
{
    std::cout << DumpJson(line) << std::endl;
}

/// All that a round has decided, by seat, so that both players print the same.
Json DescribeRound(const MatchManager& match)
{
    Json seats;
    for (const bool local : {true, false})
    {
        const MatchSide& side = *match.Entity(local);
        seats[side.model.actorNumber - 1] = {ToJson(side.clashResult), ToJson(side.clashData), side.model.at->energy};
    }
    return {{"round", seats}};
}

void Play(Driver& game, int stopRound, bool surrenders)
{
    MatchManager& match = *MatchManager::Instance();
    match.PVPMatch(*LocalPlayer::Avatar(), 1, 30);
    const Ref<FightBot> bot = FightBot::Start(stopRound);
    bot->roundPlayed.Subscribe(bot.Get(), [&] { Say(DescribeRound(match)); });

    game.WaitUntil([&] { return bot->HasStopped() || bot->IsDone(); }, 120);
    if (bot->HasStopped())
    {
        Say({{"stopped", match.Round()}});
    }
    if (bot->HasStopped() && surrenders)
    {
        match.LocalEntity()->EndSurrender();
    }
    game.WaitUntil([&] { return bot->IsDone(); }, 120);
    Say({{"end", EnumName(match.State())},
         {"result", EnumName(match.LocalEntity()->model.rs)},
         {"online", match.IsOnline()},
         {"settled", !match.GetProgression().afterMatchResult.is_null()},
         {"errors", game.TakeErrors()}});

    // As on the results screen, it stays in the room for a moment.
    game.Wait(1);
}
}
}

int main(int argc, char** argv)
{
    using namespace Ferrowind::Testing;
    DriverOptions options{.veteran = true};
    int stopRound = 0;
    bool surrenders = false;

    CLI::App arguments("One player of a fight between processes.");
    arguments.add_option("--server", options.server)->required();
    arguments.add_option("--seed", options.seed);
    arguments.add_option("--stop-round", stopRound, "Plays no card from this round on");
    arguments.add_flag("--surrender", surrenders, "Gives up once it has stopped");
    CLI11_PARSE(arguments, argc, argv);

    Driver game(options);
    FightBot::AwaitPlayer(game);
    Play(game, stopRound, surrenders);
}
