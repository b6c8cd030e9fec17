/*
 * Reads source files and lists folders for the rest of the builder, turning read and JSON faults
 * into SourceError so that the message names the file.
 */
#include "content_builder/frame/Sources.hpp"

#include "base/Files.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Ferrowind::Builder
{
SourceError::SourceError(const std::filesystem::path& file, std::string_view problem)
    : std::runtime_error(fmt::format("{}: {}", file.string(), problem))
{
}

SourceError::SourceError(const std::filesystem::path& file, int line, std::string_view problem)
    : std::runtime_error(fmt::format("{}:{}: {}", file.string(), line, problem))
{
}

std::string ReadSource(const std::filesystem::path& file)
try
{
    return Files::Read(file);
}
catch (const std::system_error& error)
{
    // Only the system's reason is passed on, since SourceError puts the path in front.
    throw SourceError(file, error.code().message());
}

nlohmann::ordered_json ReadJsonSource(const std::filesystem::path& file)
{
    try
    {
        return nlohmann::ordered_json::parse(ReadSource(file), nullptr, true, /*ignore_comments=*/true);
    }
    catch (const nlohmann::json::exception& error)
    {
        throw SourceError(file, error.what());
    }
}

std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(folder))
    {
        return files;
    }
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
    {
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.'))
        {
            files.push_back(entry.path());
        }
    }
    // Directory iteration has no fixed order. Fingerprints joins hashes in the order of this list,
    // so without sorting the same folder could give different fingerprints.
    std::ranges::sort(files);
    return files;
}
}
