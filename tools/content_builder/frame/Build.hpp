#pragma once

#include "content_builder/frame/Job.hpp"

namespace Ferrowind::Builder
{
struct BuildOptions
{
    std::filesystem::path source;
    std::filesystem::path out;
    /// Holds tools/ and src/, where the jobs' code is read to notice that it has changed.
    std::filesystem::path project = {};
    /// Optional: a folder in which several checkouts share the results of slow tasks.
    std::filesystem::path cache = {};
    std::filesystem::file_time_type codeBuiltAt = std::filesystem::file_time_type::max();
    unsigned threads = 1;
};

struct BuildReport
{
    int made = 0;
    int fromCache = 0;
    int unchanged = 0;
    /// If there is any, the output folder still holds the last good build.
    std::vector<std::string> errors;
};

/// Brings the output folder up to date.
BuildReport BuildContent(const std::vector<Job>& jobs, const BuildOptions& options);
}
