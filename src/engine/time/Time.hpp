#pragma once

#include <cstdint>

namespace Ferrowind
{
/// The frame clocks, counted in whole microseconds so that a wait of one second never ends short of it.
struct Clocks
{
    using Ticks = std::int64_t;
    static constexpr Ticks TicksPerSecond = 1'000'000;

    static Ticks ToTicks(double seconds);
    static double ToSeconds(Ticks ticks) { return static_cast<double>(ticks) / TicksPerSecond; }

    /// Starts a frame, `seconds` of real time after the one before.
    void Advance(double seconds);

    std::int64_t frame = 0;
    Ticks game = 0;
    Ticks real = 0;
    Ticks gameStep = 0;
    Ticks realStep = 0;
};

/// The clocks as they stood when this frame began, in seconds.
namespace Time
{
/// Game time since the start. A stall advances it by a third of a second at most.
double Now();
float Delta();

/// Real time since the start, stalls included.
double Real();
float RealDelta();

/// Game time in steps of a fiftieth of a second.
double Fixed();

std::int64_t Frame();

/// The device's calendar clock, in milliseconds since 1970.
std::int64_t UnixMs();
}
}
