/*
 * Advances the game and real clocks once a frame and hands them out in seconds, while `UnixMs`
 * asks the wall clock anew at each call.
 */
#include "engine/time/Time.hpp"

#include "engine/Engine.hpp"

#include <cmath>

namespace Ferrowind
{
Clocks::Ticks Clocks::ToTicks(double seconds)
{
    constexpr double longest = 1e9;
    // NaN and negative times give 0, and the cap keeps the result within 1e15 ticks, which fits 64
    // bits.
    return seconds > 0 ? std::llround(std::min(seconds, longest) * TicksPerSecond) : 0;
}

void Clocks::Advance(double seconds)
{
    ++frame;
    realStep = ToTicks(seconds);
    // After a stall of 2 s, real time gains 2,000,000 ticks and game time 333,333.
    gameStep = std::min(realStep, TicksPerSecond / 3);
    real += realStep;
    game += gameStep;
}

namespace Time
{
double Now()
{
    return Clocks::ToSeconds(Engine::Current().clocks.game);
}

float Delta()
{
    return static_cast<float>(Clocks::ToSeconds(Engine::Current().clocks.gameStep));
}

double Real()
{
    return Clocks::ToSeconds(Engine::Current().clocks.real);
}

float RealDelta()
{
    return static_cast<float>(Clocks::ToSeconds(Engine::Current().clocks.realStep));
}

double Fixed()
{
    constexpr Clocks::Ticks step = Clocks::TicksPerSecond / 50;
    // The whole-number division drops the remainder: 1,234,567 ticks make 61 steps, or 1.22 s.
    return Clocks::ToSeconds(Engine::Current().clocks.game / step * step);
}

std::int64_t Frame()
{
    return Engine::Current().clocks.frame;
}

std::int64_t UnixMs()
{
    return Engine::Current().Settings().wallClock();
}
}
}
