/*
 * Derives a hash for a task from its name, settings, inputs and the code of its job. Of joins the
 * hashes of these parts and hashes the result; OfInput handles files and whole folders, and OfCode
 * handles the project files that CollectCode reaches from the job's code file. OfInput and OfCode
 * remember their answers in maps for the life of the object, so a file edited after its first use
 * keeps its earlier hash.
 */
#include "content_builder/frame/Fingerprints.hpp"

#include "content_builder/frame/Sources.hpp"

#include <array>
#include <fmt/ranges.h>
#include <sodium.h>
#include <sstream>

namespace Ferrowind::Builder
{
namespace fs = std::filesystem;

namespace
{
std::string Hash(std::string_view bytes)
{
    // The smallest digest is 16 bytes, so a hash has 32 hex digits. This fixed length lets callers
    // join hashes without separators and still keep the parts apart.
    std::array<unsigned char, crypto_generichash_BYTES_MIN> digest{};
    crypto_generichash(digest.data(), digest.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                       nullptr, 0);
    return fmt::format("{:02x}", fmt::join(digest, ""));
}

std::vector<std::string> QuotedIncludes(const fs::path& file)
{
    constexpr std::string_view Directive = "#include \"";
    std::vector<std::string> includes;
    std::istringstream lines(ReadSource(file));
    for (std::string line; std::getline(lines, line);)
    {
        if (line.starts_with(Directive))
        {
            includes.push_back(line.substr(Directive.size(), line.find('"', Directive.size()) - Directive.size()));
        }
    }
    return includes;
}
}

Fingerprints::Fingerprints(fs::path projectFolder, fs::file_time_type codeBuiltAt)
    : projectFolder(std::move(projectFolder)), codeBuiltAt(codeBuiltAt)
{
    if (sodium_init() < 0)
    {
        throw std::runtime_error("libsodium cannot start");
    }
}

std::string Fingerprints::Of(const Job& job, const Task& task)
{
    std::string parts = Hash(job.name) + Hash(task.name) + Hash(task.settings);
    if (!job.codeFile.empty())
    {
        parts += OfCode(projectFolder / job.codeFile);
    }
    for (const auto& input : task.inputs)
    {
        parts += OfInput(input);
    }
    return Hash(parts);
}

const std::string& Fingerprints::OfInput(const fs::path& input)
{
    // References into a std::map stay valid while the recursion below inserts more entries. An
    // entry left empty by an exception counts as not yet worked out.
    auto& hash = inputs[input];
    if (!hash.empty())
    {
        return hash;
    }
    if (fs::is_regular_file(input))
    {
        return hash = Hash(ReadSource(input));
    }
    std::string parts = "folder";
    for (const auto& file : FilesUnder(input))
    {
        // The relative path goes in with the content, so renaming or moving a file within the
        // folder changes the hash.
        parts += Hash(file.lexically_relative(input).string()) + OfInput(file);
    }
    return hash = Hash(parts);
}

const std::string& Fingerprints::OfCode(const fs::path& codeFile)
{
    auto& hash = code[codeFile];
    if (!hash.empty())
    {
        return hash;
    }
    if (!fs::exists(codeFile))
    {
        throw SourceError(codeFile, "the job's code is not there; name the project's folder with --project");
    }
    std::set<fs::path> files;
    CollectCode(codeFile, files);
    std::string parts;
    for (const auto& file : files)
    {
        parts += OfInput(file);
        // Code edited since the link is not the code that runs: its results must not pass for the new code's.
        if (fs::last_write_time(file) > codeBuiltAt)
        {
            parts += std::to_string(codeBuiltAt.time_since_epoch().count());
        }
    }
    return hash = Hash(parts);
}

void Fingerprints::CollectCode(const fs::path& file, std::set<fs::path>& found) const
{
    // The insertion fails for a file already found, which ends the recursion when headers include
    // each other. Paths that do not exist end here too, so callers can simply try candidates.
    if (!fs::is_regular_file(file) || !found.insert(file.lexically_normal()).second)
    {
        return;
    }
    CollectCode(fs::path(file).replace_extension(".cpp"), found);
    for (const auto& include : QuotedIncludes(file))
    {
        // Every root that has the file is followed, not just the first.
        for (const auto& root : {file.parent_path(), projectFolder / "tools", projectFolder / "src"})
        {
            CollectCode(root / include, found);
        }
    }
}
}
