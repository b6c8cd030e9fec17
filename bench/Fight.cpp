// What a whole fight costs, played by touch: without drawing, and frame by frame with it.

#include "game/match/MatchManager.hpp"
#include "support/FightBot.hpp"
#include "support/FightPlayer.hpp"

#include <benchmark/benchmark.h>

#include <ctime>

namespace Ferrowind::Testing
{
namespace
{
double ThreadMilliseconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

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
    const double cpuStart = ThreadMilliseconds();
    for ([[maybe_unused]] const auto run : state)
        bout.player.PlayToEnd();
    state.counters["timesFasterThanLife"] = (Time::Now() - gameStart) * 1e3 / (ThreadMilliseconds() - cpuStart);
}

void DrawnFight(benchmark::State& state)
{
    // Mesa then takes every call and rasterises nothing.
    setenv("GALLIUM_NOOP", "1", 1);
    Bout bout(true);
    Engine& engine = bout.game.GetEngine();

    std::vector<double> frames;
    int drawCalls = 0;
    double frameStart = ThreadMilliseconds();
    const Tracked listening;
    engine.frameBegins.Subscribe(&listening, [&] {
        engine.Draw();
        drawCalls = std::max(drawCalls, engine.GetRenderer()->Stats().drawCalls);
        frames.push_back(ThreadMilliseconds() - std::exchange(frameStart, ThreadMilliseconds()));
    });
    for ([[maybe_unused]] const auto run : state)
        bout.player.PlayToEnd();

    std::ranges::sort(frames);
    state.counters["medianMs"] = frames[frames.size() / 2];
    state.counters["p99Ms"] = frames[frames.size() * 99 / 100];
    state.counters["mostDrawCalls"] = drawCalls;
}

BENCHMARK(UndrawnFight)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawnFight)->Iterations(1)->Unit(benchmark::kMillisecond);
}
}

BENCHMARK_MAIN();
