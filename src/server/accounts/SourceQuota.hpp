#pragma once

#include "records/DateTime.hpp"

#include <string>
#include <unordered_map>

namespace Ferrowind::Server
{
/// What each source, by its address, has taken within the current stretch of time, such as its new accounts in an
/// hour. The game's own requests come from no address and are not counted.
class SourceQuota
{
public:
    explicit SourceQuota(std::chrono::milliseconds stretch) : stretch(stretch) {}

    /// Counts the amount and returns true, unless it would take the source beyond the limit.
    bool Take(const std::string& source, std::int64_t amount, std::int64_t limit, DateTime now)
    {
        if (source.empty())
            return true;
        if (now >= start + stretch || now < start)
        {
            taken.clear();
            start = now;
        }
        std::int64_t& sofar = taken[source];
        if (sofar + amount > limit)
            return false;
        sofar += amount;
        return true;
    }

private:
    std::chrono::milliseconds stretch;
    DateTime start;
    std::unordered_map<std::string, std::int64_t> taken;
};
}
