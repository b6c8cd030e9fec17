#pragma once

#include "testing/LogWatch.hpp"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>
#include <string_view>

// What every fuzzer shares. Each one is a libFuzzer program over one way in which outside bytes reach our code, and
// each keeps a table of inputs, those that ever found a fault among them, which it replays before it starts to search.
namespace Ferrowind::Fuzzing
{
/// Stops the run when the input made the code log an error: the fuzzer counts that as a crash and keeps the input.
inline void FailOnLoggedErrors(Testing::LogWatch& log)
{
    for (const std::string& line : log.TakeErrors())
    {
        std::fprintf(stderr, "logged error: %s\n", line.c_str());
        std::abort();
    }
}

/// Feeds each remembered input to the fuzzer's target once.
template <class Target>
void Replay(std::span<const std::string_view> table, Target target)
{
    for (std::string_view input : table)
        target(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
}

/// Reads an input from its front: a byte, then a line, then the rest.
class Reader
{
public:
    Reader(const std::uint8_t* data, std::size_t size) : rest(reinterpret_cast<const char*>(data), size) {}

    std::uint8_t Byte()
    {
        if (rest.empty())
            return 0;
        const auto byte = static_cast<std::uint8_t>(rest.front());
        rest.remove_prefix(1);
        return byte;
    }

    std::string_view Line()
    {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        return line;
    }

    std::string_view Rest() { return std::exchange(rest, {}); }

private:
    std::string_view rest;
};
}
