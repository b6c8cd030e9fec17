#pragma once

#include "content_builder/frame/Output.hpp"

#include <filesystem>
#include <optional>
#include <set>

namespace Ferrowind::Builder
{
/// What a finished task left in a store.
struct Result
{
    /// Address to stored file.
    std::map<std::string, std::filesystem::path> files;
    std::map<std::string, std::string> aliases;
};

/// A folder of task results by fingerprint. An entry appears whole or not at all, so builds can share a store.
class ResultStore
{
public:
    explicit ResultStore(std::filesystem::path folder);

    std::optional<Result> Find(const std::string& fingerprint) const;
    void Save(const std::string& fingerprint, const Output& output) const;
    void KeepOnly(const std::set<std::string>& fingerprints) const;

private:
    std::filesystem::path folder;
};

/// Reads a stored result back into memory.
Output Load(const Result& result);
}
