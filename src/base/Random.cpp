/*
 * Derives its numbers and tokens from one 64-bit state, so the same seed and the same order of
 * calls give the same results. Only FreshSeed asks the operating system.
 */
#include "base/Random.hpp"

#include <fmt/format.h>

#include <random>

namespace Ferrowind
{
std::uint64_t Random::FreshSeed()
{
    std::random_device device;
    return std::uint64_t{device()} << 32 | device();
}

// SplitMix64. The standard distributions differ between libraries, so the draws are written out too.
std::uint64_t Random::Next()
{
    std::uint64_t bits = state += 0x9E3779B97F4A7C15;
    bits = (bits ^ bits >> 30) * 0xBF58476D1CE4E5B9;
    bits = (bits ^ bits >> 27) * 0x94D049BB133111EB;
    return bits ^ bits >> 31;
}

int Random::Range(int low, int high)
{
    if (high <= low)
        return low;
    // Taken in 64 bits, as the distance between two ints may not fit in one: from -2000000000 to
    // 2000000000 it is 4000000000.
    const auto span = static_cast<std::uint64_t>(std::int64_t{high} - low);
    return static_cast<int>(low + static_cast<std::int64_t>(Next() % span));
}

float Random::Range(float low, float high)
{
    return low + (high - low) * Value();
}

float Random::Value()
{
    // 24 bits are what a float holds exactly, so the largest result is 1 - 2^-24 and nothing
    // rounds up to 1.
    return static_cast<float>(Next() >> 40) * 0x1p-24f;
}

std::string Random::Token()
{
    // Drawn in a statement of its own, because the order in which arguments are evaluated is up to
    // the compiler.
    const std::uint64_t first = Next();
    return fmt::format("{:016x}{:016x}", first, Next());
}

std::string Random::Guid()
{
    std::string digits = Token();
    // From the back, so that a dash does not shift the positions still to come.
    for (const int position : {20, 16, 12, 8})
        digits.insert(position, 1, '-');
    return digits;
}
}
