// How long a returning player waits for the start-up chain, on the embedded server. The wipes take no real time here.

#include "game/core/startup/InitializerManager.hpp"
#include "support/Driver.hpp"

#include <benchmark/benchmark.h>

namespace Ferrowind::Testing
{
namespace
{
void StartUpChain(benchmark::State& state)
{
    Driver game({.veteran = true});
    for ([[maybe_unused]] const auto run : state)
    {
        game.Restart();
        if (!game.WaitUntil(InitializerManager::InitializeComplete))
            state.SkipWithError("the game did not start");
    }
    state.counters["game seconds"] = Time::Now();
}
BENCHMARK(StartUpChain)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);
}
}

BENCHMARK_MAIN();
