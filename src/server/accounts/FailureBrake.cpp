#include "server/accounts/FailureBrake.hpp"

#include <algorithm>

namespace Ferrowind::Server
{
namespace
{
constexpr int freeFailures = 4;
constexpr int maxDoublings = 8;
}

bool FailureBrake::MayTry(const std::string& key, DateTime now) const
{
    const auto found = runs.find(key);
    return found == runs.end() || now >= found->second.nextTry;
}

void FailureBrake::Failed(const std::string& key, DateTime now)
{
    Run& run = runs[key];
    if (++run.failures > freeFailures)
        run.nextTry = now + std::chrono::seconds(1 << std::min(run.failures - freeFailures, maxDoublings));
}
}
