#pragma once

#include "content_builder/frame/Job.hpp"

#include <map>
#include <set>

namespace Ferrowind::Builder
{
/// Hashes everything that decides a task's result. No absolute path goes in, so that checkouts can share results.
class Fingerprints
{
public:
    /// `codeBuiltAt` is when the running program was linked.
    Fingerprints(std::filesystem::path projectFolder, std::filesystem::file_time_type codeBuiltAt);

    std::string Of(const Job& job, const Task& task);

private:
    const std::string& OfInput(const std::filesystem::path& input);
    const std::string& OfCode(const std::filesystem::path& codeFile);
    void CollectCode(const std::filesystem::path& file, std::set<std::filesystem::path>& found) const;

    std::filesystem::path projectFolder;
    std::filesystem::file_time_type codeBuiltAt;
    std::map<std::filesystem::path, std::string> inputs;
    std::map<std::filesystem::path, std::string> code;
};
}
