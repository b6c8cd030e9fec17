#pragma once

#include "content_builder/frame/Output.hpp"

#include <filesystem>
#include <functional>
#include <source_location>
#include <string>
#include <vector>

namespace Ferrowind::Builder
{
/// One piece of work. Tasks run in parallel, and only when their name, inputs or settings, or the code
/// of their job, have changed; so `run` must depend on nothing else. It reports a fault by throwing.
struct Task
{
    /// Unique within the job.
    std::string name;
    /// The files and whole folders that `run` reads. An error is reported against the first.
    std::vector<std::filesystem::path> inputs = {};
    /// Whatever else decides the result, such as this task's own row of a large table.
    std::string settings = {};
    std::function<void(Output&)> run;
};

/// Where a job finds its sources and lists its tasks. Planning happens on every build: keep it cheap.
class Plan
{
public:
    explicit Plan(std::filesystem::path sourceFolder);

    /// The full path of a file or folder of the content sources.
    std::filesystem::path Source(const std::filesystem::path& relative) const;

    /// The files at any depth of a source folder, sorted; only those with `extension` (".svg") if one is given.
    std::vector<std::filesystem::path> Files(const std::filesystem::path& folder,
                                             std::string_view extension = {}) const;

    /// The path of `file` below a source folder, which is its address.
    std::string AddressOf(const std::filesystem::path& file, const std::filesystem::path& folder) const;

    void Add(Task task);
    const std::vector<Task>& Tasks() const;

private:
    std::filesystem::path sourceFolder;
    std::vector<Task> tasks;
};

/// One kind of content.
struct Job
{
    std::string name;
    std::function<void(Plan&)> plan;
    /// The job's code is this file and all of the project that it includes, with each header's .cpp.
    std::filesystem::path codeFile = {};
    /// Its outputs replace those of other jobs under the same address, which is otherwise an error.
    bool overrides = false;
};

/// Makes a job known to the builder. In the job's own .cpp: `const RegisterJob job({"sounds", PlanSounds});`
struct RegisterJob
{
    explicit RegisterJob(Job job, std::source_location where = std::source_location::current());
};

const std::vector<Job>& RegisteredJobs();
}
