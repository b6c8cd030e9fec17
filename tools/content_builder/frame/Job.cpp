/*
 * Keeps the list of jobs that register themselves at program start, and gives each job's planning
 * access to its source files and a place to add tasks.
 */
#include "content_builder/frame/Job.hpp"

#include "content_builder/frame/Sources.hpp"

namespace Ferrowind::Builder
{
namespace
{
std::vector<Job>& Registry()
{
    // A local static is built on first use, so it is ready for RegisterJob objects in other source
    // files, whose order of construction is not fixed. The order of the jobs is therefore not
    // fixed either.
    static std::vector<Job> jobs;
    return jobs;
}
}

Plan::Plan(std::filesystem::path sourceFolder) : sourceFolder(std::move(sourceFolder)) {}

std::filesystem::path Plan::Source(const std::filesystem::path& relative) const
{
    return sourceFolder / relative;
}

std::vector<std::filesystem::path> Plan::Files(const std::filesystem::path& folder, std::string_view extension) const
{
    auto files = FilesUnder(Source(folder));
    if (!extension.empty())
    {
        std::erase_if(files, [&](const auto& file) { return file.extension() != extension; });
    }
    return files;
}

std::string Plan::AddressOf(const std::filesystem::path& file, const std::filesystem::path& folder) const
{
    return file.lexically_relative(Source(folder)).generic_string();
}

void Plan::Add(Task task)
{
    tasks.push_back(std::move(task));
}

const std::vector<Task>& Plan::Tasks() const
{
    return tasks;
}

RegisterJob::RegisterJob(Job job, std::source_location where)
{
    // The compiler may have been given the path in any form; keep it from the project's root.
    const std::string file = where.file_name();
    // "../tools/content_builder/a/B.cpp" becomes "tools/content_builder/a/B.cpp". A path without
    // that folder makes substr throw std::out_of_range.
    job.codeFile = file.substr(file.rfind("tools/content_builder/"));
    Registry().push_back(std::move(job));
}

const std::vector<Job>& RegisteredJobs()
{
    return Registry();
}
}
