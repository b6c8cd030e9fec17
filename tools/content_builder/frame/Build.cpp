/*
 * Plans the jobs into steps, gets a result for each step on several threads, and installs the
 * results in the output folder. A result is looked up by fingerprint in the output folder's own
 * store, then in the optional shared cache, and only then made by running the task. Errors in
 * planning, running and installing are collected in the report, so one failure does not hide
 * others, but any error before the installation prevents it.
 */
#include "content_builder/frame/Build.hpp"

#include "content_builder/frame/Fingerprints.hpp"
#include "content_builder/frame/Installation.hpp"
#include "content_builder/frame/Sources.hpp"

#include <algorithm>
#include <atomic>
#include <fmt/format.h>
#include <thread>

namespace Ferrowind::Builder
{
namespace
{
/// A quicker task is not worth its room in the shared cache.
constexpr std::chrono::milliseconds WorthSharing{20};

enum class Origin
{
    Failed,
    Made,
    Cache,
    Unchanged
};

/// A task on its way through one build.
struct Step
{
    const Job* job;
    Task task;
    std::string fingerprint;
    // Stays Failed until RunStep reaches its end, so a step that throws needs no marking.
    Origin origin = Origin::Failed;
    Result result = {};
    std::string error = {};

    std::string Describe() const
    {
        // Leads with the first input if there is one: a task "hat" of a job "tiles" with the input
        // a.svg reads a.svg (tiles "hat").
        const auto what = fmt::format("{} \"{}\"", job->name, task.name);
        return task.inputs.empty() ? what : fmt::format("{} ({})", task.inputs.front().string(), what);
    }
};

class BuildRun
{
public:
    explicit BuildRun(const BuildOptions& options)
        : options(options), fingerprints(options.project, options.codeBuiltAt), store(options.out / ".results")
    {
        if (!options.cache.empty())
        {
            cache.emplace(options.cache);
        }
    }

    BuildReport Run(const std::vector<Job>& jobs)
    {
        for (const auto& job : jobs)
        {
            PlanJob(job);
        }
        RunSteps();
        Tally();
        if (report.errors.empty())
        {
            Install();
        }
        return report;
    }

private:
    void PlanJob(const Job& job)
    try
    {
        Plan plan(options.source);
        job.plan(plan);
        std::set<std::string> names;
        for (const auto& task : plan.Tasks())
        {
            // The set belongs to one plan, so different jobs may use the same task name.
            if (!names.insert(task.name).second)
            {
                throw std::runtime_error(fmt::format("two tasks are named \"{}\"", task.name));
            }
            // The task is copied because the plan ends with this function. The job is only pointed
            // to and must outlive the run.
            steps.push_back({&job, task, fingerprints.Of(job, task)});
        }
    }
    catch (const std::exception& error)
    {
        report.errors.push_back(fmt::format("{} (planning {})", error.what(), job.name));
    }

    void RunSteps()
    {
        std::atomic<std::size_t> next = 0;
        const auto work = [&] {
            // The atomic counter hands each index to one thread, so a step is written by a single
            // thread and needs no lock. The list itself must not grow meanwhile.
            for (auto index = next++; index < steps.size(); index = next++)
            {
                RunStep(steps[index]);
            }
        };
        // Declared last, the helpers are joined before the counter and the lambda they use are
        // destroyed. The calling thread works too, so 4 threads mean 3 helpers.
        std::vector<std::jthread> helpers;
        for (unsigned count = 1; count < options.threads; ++count)
        {
            helpers.emplace_back(work);
        }
        work();
    }

    void RunStep(Step& step) const
    try
    {
        auto origin = Origin::Unchanged;
        auto result = store.Find(step.fingerprint);
        if (!result)
        {
            const auto cached = cache ? cache->Find(step.fingerprint) : std::nullopt;
            origin = cached ? Origin::Cache : Origin::Made;
            // A cached result is copied into the local store as well, so the next build finds it
            // there. Reading it back gives every origin the same kind of result, and value()
            // throws if it cannot be found.
            store.Save(step.fingerprint, cached ? Load(*cached) : Make(step));
            result = store.Find(step.fingerprint);
        }
        step.result = std::move(result).value();
        step.origin = origin;
    }
    catch (const SourceError& error)
    {
        step.error = fmt::format("{} ({} \"{}\")", error.what(), step.job->name, step.task.name);
    }
    catch (const std::exception& error)
    {
        step.error = fmt::format("{}: {}", step.Describe(), error.what());
    }

    Output Make(const Step& step) const
    {
        const auto start = std::chrono::steady_clock::now();
        Output output;
        step.task.run(output);
        // A task that takes 20 ms is shared, one that takes 19 is not. If the task throws, nothing
        // is saved anywhere.
        if (cache && std::chrono::steady_clock::now() - start >= WorthSharing)
        {
            cache->Save(step.fingerprint, output);
        }
        return output;
    }

    void Tally()
    {
        for (const auto& step : steps)
        {
            report.made += step.origin == Origin::Made;
            report.fromCache += step.origin == Origin::Cache;
            report.unchanged += step.origin == Origin::Unchanged;
            if (step.origin == Origin::Failed)
            {
                // Collected here and not in the threads, so the errors come in the order of the
                // steps.
                report.errors.push_back(step.error);
            }
        }
    }

    void Install()
    try
    {
        // Overriding jobs go last, so that what they replace is already added. Within both groups
        // the planned order stays.
        std::ranges::stable_partition(steps, [](const Step& step) { return !step.job->overrides; });
        Installation installation;
        std::set<std::string> inUse;
        for (const auto& step : steps)
        {
            installation.Add(step.result, step.Describe(), step.job->overrides);
            inUse.insert(step.fingerprint);
        }
        installation.WriteTo(options.out);
        // Old results are dropped only after the output is written, so a failed installation keeps
        // them.
        store.KeepOnly(inUse);
    }
    catch (const std::exception& error)
    {
        report.errors.emplace_back(error.what());
    }

    const BuildOptions& options;
    Fingerprints fingerprints;
    ResultStore store;
    std::optional<ResultStore> cache;
    std::vector<Step> steps;
    BuildReport report;
};
}

BuildReport BuildContent(const std::vector<Job>& jobs, const BuildOptions& options)
{
    return BuildRun(options).Run(jobs);
}
}
