// What a frame costs while the whole card collection scrolls by.

#include "game/arsenal/list/ArsenalListUI.hpp"
#include "support/FrameMeter.hpp"

#include <benchmark/benchmark.h>

namespace Ferrowind::Testing
{
namespace
{
/// A screenful a second.
constexpr float unitsPerFrame = 18;

void ScrolledCollection(benchmark::State& state)
{
    FrameMeter::LeaveOutRasteriser();
    Driver game({.veteran = true, .draws = true});
    while (!game.Tap("SwitchView"))
    {
        // Whatever is in the way is closed or refused before the arsenal is asked for. Failed taps
        // are ignored here, since the loop's condition alone tells whether the screen is open.
        for (const char* step : {"Close", "Refuse", "Arsenal"})
            game.Tap(step);
        game.Wait(1);
        if (Time::Now() > 60)
            throw std::runtime_error("the arsenal did not open");
    }
    game.Wait(1);

    ScrollView& list = *Scene::Current().FindFirst<ArsenalListUI>()->GetComponent<ScrollView>();
    const FrameMeter meter(game);
    for ([[maybe_unused]] const auto run : state)
        game.WaitUntil([&] {
            // The condition itself moves the list, one step each time it is asked.
            list.SetOffset(list.Offset() + unitsPerFrame);
            return list.Offset() >= list.MaxOffset();
        });
    for (const auto& [name, value] : meter.Figures())
        state.counters[name] = value;
}

// Run once, because it leaves the list at its end, where a second run would stop after a single
// step.
BENCHMARK(ScrolledCollection)->Iterations(1)->Unit(benchmark::kMillisecond);
}
}

BENCHMARK_MAIN();
