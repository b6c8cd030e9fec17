#pragma once

#include "records/JsonFwd.hpp"

#include <filesystem>

namespace Ferrowind
{
/// Stands in for the analytics and attribution services: each call becomes a line of JSON in a local file, and nothing
/// leaves the machine. A full file replaces the one before it, so the two never hold more than twice the limit.
class ReportLog
{
public:
    explicit ReportLog(std::filesystem::path file, std::uintmax_t limit = 512 * 1024)
        : file(std::move(file)), limit(limit)
    {
    }

    /// A line that cannot be written is dropped.
    void Record(std::int64_t unixMs, std::string_view call, const Json& details) const;

private:
    std::filesystem::path file;
    std::uintmax_t limit;
};
}
