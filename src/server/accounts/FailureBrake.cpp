/*
 * Makes a key wait longer after each failure beyond the first few; callers ask MayTry before an
 * attempt and report a failure to Failed.
 */
#include "server/accounts/FailureBrake.hpp"

#include <algorithm>

namespace Ferrowind::Server
{
namespace
{
constexpr int freeFailures = 4;
constexpr int maxDoublings = 8;

/// So many runs take a few megabytes.
constexpr std::size_t runsKept = 65536;

/// Longer than the longest wait.
constexpr std::chrono::minutes quietTime(10);
}

bool FailureBrake::MayTry(const std::string& key, DateTime now) const
{
    const auto found = runs.find(key);
    return found == runs.end() || now >= found->second.nextTry;
}

void FailureBrake::Failed(const std::string& key, DateTime now)
{
    if (runs.size() >= runsKept)
        Forget(now);
    Run& run = runs[key];
    // Even a free failure moves this up to now, so Forget counts the quiet time from it.
    run.nextTry = std::max(run.nextTry, now);
    // The fifth failure waits 2 seconds, the sixth 4, and the twelfth and later 256.
    if (++run.failures > freeFailures)
        run.nextTry = now + std::chrono::seconds(1 << std::min(run.failures - freeFailures, maxDoublings));
}

void FailureBrake::Forget(DateTime now)
{
    std::erase_if(runs, [&](const auto& entry) { return entry.second.nextTry + quietTime < now; });
}
}
