/*
 * The command line of the content build. It collects the options, fills in those that depend on
 * others, and hands them to BuildContent together with the registered jobs. The report that comes
 * back decides what is printed and the exit code.
 */
#include "content_builder/frame/Build.hpp"

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <thread>

int main(int argc, char** argv)
try
{
    using namespace Ferrowind::Builder;

    BuildOptions options;
    // Set before parsing, so that --threads can replace it.
    options.threads = std::thread::hardware_concurrency();
    CLI::App app("Turns Dodu's content sources into the files that the game loads.");
    app.add_option("--source", options.source, "The content sources")->required()->check(CLI::ExistingDirectory);
    app.add_option("--out", options.out, "Where the content and its index go")->required();
    app.add_option("--project", options.project, "The folder with tools/ and src/ (default: above the sources)");
    app.add_option("--cache", options.cache, "A folder in which checkouts share the results of slow tasks")
        ->envname("DODU_CONTENT_CACHE");
    app.add_option("--threads", options.threads, "How many tasks run at once");
    CLI11_PARSE(app, argc, argv);

    if (options.project.empty())
    {
        // The path is made absolute first, since a bare "content" has an empty parent;
        // "/work/content" gives "/work".
        options.project = std::filesystem::canonical(options.source).parent_path();
    }
    // The modification time of this running program's own file.
    options.codeBuiltAt = std::filesystem::last_write_time("/proc/self/exe");

    const auto report = BuildContent(RegisteredJobs(), options);
    for (const auto& error : report.errors)
    {
        fmt::print(stderr, "error: {}\n", error);
    }
    // A build in which nothing was made or fetched prints no summary.
    if (report.made + report.fromCache > 0)
    {
        fmt::print("Content: {} made, {} from the cache, {} unchanged\n", report.made, report.fromCache,
                   report.unchanged);
    }
    return report.errors.empty() ? 0 : 1;
}
catch (const std::exception& error)
{
    fmt::print(stderr, "error: {}\n", error.what());
    return 1;
}
