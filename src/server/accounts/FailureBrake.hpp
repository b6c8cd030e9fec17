#pragma once

#include "records/DateTime.hpp"

#include <unordered_map>

namespace Ferrowind::Server
{
/// Slows guessing down: after a few failures in a row, each further try must wait twice as long as the last. Runs
/// that have been quiet for a while are forgotten once there are many.
class FailureBrake
{
public:
    bool MayTry(const std::string& key, DateTime now) const;
    void Failed(const std::string& key, DateTime now);
    void Succeeded(const std::string& key) { runs.erase(key); }

private:
    struct Run
    {
        int failures = 0;
        DateTime nextTry;
    };

    void Forget(DateTime now);

    std::unordered_map<std::string, Run> runs;
};
}
