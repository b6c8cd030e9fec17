/*
 * Stores each task result as a folder named by its fingerprint, holding numbered files and a
 * manifest that maps addresses to them. Save builds the folder under a draft name and renames it
 * when complete; Find takes the manifest as the sign of a stored result and returns paths, which
 * Load can read back into an Output.
 */
#include "content_builder/frame/ResultStore.hpp"

#include "base/Files.hpp"
#include "content_builder/frame/Sources.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <random>

namespace Ferrowind::Builder
{
namespace fs = std::filesystem;

namespace
{
constexpr auto ManifestName = "manifest.json";
}

ResultStore::ResultStore(fs::path folder) : folder(std::move(folder))
{
    fs::create_directories(this->folder);
}

std::optional<Result> ResultStore::Find(const std::string& fingerprint) const
{
    const auto entry = folder / fingerprint;
    if (!fs::exists(entry / ManifestName))
    {
        return std::nullopt;
    }
    const auto manifest = nlohmann::json::parse(ReadSource(entry / ManifestName));
    Result result;
    manifest.at("aliases").get_to(result.aliases);
    for (const auto& [address, name] : manifest.at("files").items())
    {
        result.files[address] = entry / name.get<std::string>();
    }
    return result;
}

void ResultStore::Save(const std::string& fingerprint, const Output& output) const
{
    // The random suffix keeps builds that save the same fingerprint at once out of each other's
    // drafts.
    const auto draft = folder / fmt::format("{}.{:x}", fingerprint, std::random_device()());
    fs::create_directories(draft);
    std::map<std::string, std::string> names;
    for (const auto& [address, bytes] : output.Files())
    {
        // Numbers serve as file names, \"0\" for the first, because addresses may contain slashes
        // and the entry is kept flat.
        const auto name = std::to_string(names.size());
        Files::Write(draft / name, bytes);
        names[address] = name;
    }
    Files::Write(draft / ManifestName, nlohmann::json{{"files", names}, {"aliases", output.Aliases()}}.dump());

    // Fails when another build has stored the same result meanwhile, which serves as well.
    std::error_code taken;
    fs::rename(draft, folder / fingerprint, taken);
    // After a successful rename there is nothing left under this name; otherwise this clears the
    // unused draft.
    fs::remove_all(draft);
}

void ResultStore::KeepOnly(const std::set<std::string>& fingerprints) const
{
    for (const auto& entry : fs::directory_iterator(folder))
    {
        if (!fingerprints.contains(entry.path().filename().string()))
        {
            // Drafts go too, as their suffixed names match no fingerprint. Files installed as hard
            // links keep their content.
            fs::remove_all(entry.path());
        }
    }
}

Output Load(const Result& result)
{
    Output output;
    for (const auto& [address, file] : result.files)
    {
        output.Bytes(address, ReadSource(file));
    }
    for (const auto& [address, target] : result.aliases)
    {
        output.Alias(address, target);
    }
    return output;
}
}
