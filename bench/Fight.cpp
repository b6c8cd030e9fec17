// What a whole fight costs, played by touch: without drawing, and frame by frame with it.

#include "game/match/MatchManager.hpp"
#include "support/FightBot.hpp"
#include "support/FightPlayer.hpp"
#include "support/FrameMeter.hpp"

#include <benchmark/benchmark.h>

namespace Ferrowind::Testing
{
namespace
{
/// A game that stands at the first turn of a fight in the competition hall.
struct Bout
{
    explicit Bout(bool draws) : game({.veteran = true, .draws = draws})
    {
        FightBot::AwaitPlayer(game);
        MatchManager::Instance()->PVEMatch(TypeMatch::PVP);
        player.Enter();
        player.AwaitTurn();
    }

    Driver game;
    FightPlayer player{game};
};

void UndrawnFight(benchmark::State& state)
{
    Bout bout(false);
    const double gameStart = Time::Now();
    const double cpuStart = FrameMeter::ThreadMilliseconds();
    for ([[maybe_unused]] const auto run : state)
        bout.player.PlayToEnd();
    state.counters["timesFasterThanLife"] =
        (Time::Now() - gameStart) * 1e3 / (FrameMeter::ThreadMilliseconds() - cpuStart);
}

void DrawnFight(benchmark::State& state)
{
    FrameMeter::LeaveOutRasteriser();
    Bout bout(true);
    const FrameMeter meter(bout.game);
    for ([[maybe_unused]] const auto run : state)
        bout.player.PlayToEnd();
    for (const auto& [name, value] : meter.Figures())
        state.counters[name] = value;
}

BENCHMARK(UndrawnFight)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawnFight)->Iterations(1)->Unit(benchmark::kMillisecond);
}
}

BENCHMARK_MAIN();
