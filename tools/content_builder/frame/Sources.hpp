#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace Ferrowind::Builder
{
/// A fault in a source file. Its message starts with the file's path.
struct SourceError : std::runtime_error
{
    SourceError(const std::filesystem::path& file, std::string_view problem);
    SourceError(const std::filesystem::path& file, int line, std::string_view problem);
};

/// A file's bytes.
std::string ReadSource(const std::filesystem::path& file);

/// A JSON file, in which comments are allowed.
nlohmann::ordered_json ReadJsonSource(const std::filesystem::path& file);

/// The files at any depth of a folder, sorted, without hidden ones. A missing folder has none.
std::vector<std::filesystem::path> FilesUnder(const std::filesystem::path& folder);
}
