#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <utility>

namespace Ferrowind
{
/// Seeded random numbers that are the same on every machine. Not for secrets.
class Random
{
public:
    explicit Random(std::uint64_t seed) : state(seed) {}

    /// A seed from the operating system.
    static std::uint64_t FreshSeed();

    std::uint64_t Next();

    /// From `low` up to but not including `high`; equal bounds give that bound.
    int Range(int low, int high);
    float Range(float low, float high);

    /// From 0 up to but not including 1.
    float Value();
    bool Chance(float probability) { return Value() < probability; }

    /// 32 lower-case hexadecimal digits.
    std::string Token();
    /// The same digits with the dashes of a GUID.
    std::string Guid();

    /// One element of a list that is not empty.
    template <class List>
    auto& Pick(List& list)
    {
        return *std::next(std::begin(list), Range(0, static_cast<int>(std::size(list))));
    }

    template <class List>
    void Shuffle(List& list)
    {
        for (int count = static_cast<int>(std::size(list)); count > 1; --count)
            std::swap(list[Range(0, count)], list[count - 1]);
    }

private:
    std::uint64_t state;
};
}
