#pragma once

#include "engine/time/Time.hpp"

#include <cmath>
#include <utility>

namespace Ferrowind
{
/// Measures the real time between the ticks of a countdown, so that time in the background counts too.
class Ticker
{
public:
    /// Whole milliseconds since the last call, or since its construction. No fraction is lost.
    std::int64_t Lap()
    {
        const std::int64_t now = Now();
        return now - std::exchange(last, now);
    }

private:
    static std::int64_t Now() { return std::llround(Time::Real() * 1000); }

    std::int64_t last = Now();
};
}
