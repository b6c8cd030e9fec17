/*
 * Gathers results under their addresses, then links the stored files into the output folder and
 * writes an index that leads each address to a file. Add fills the shared map of items and refuses
 * a second maker unless the result overrides. WriteTo needs all results to have been added,
 * because it removes earlier files that are no longer among the items.
 */
#include "content_builder/frame/Installation.hpp"

#include "base/Files.hpp"
#include "content_builder/frame/Sources.hpp"

#include <fmt/format.h>
#include <fstream>
#include <nlohmann/json.hpp>

namespace Ferrowind::Builder
{
namespace fs = std::filesystem;

namespace
{
constexpr auto InstalledListName = ".installed";
constexpr int MaxAliasChain = 8;

void Link(const fs::path& stored, const fs::path& file)
{
    std::error_code error;
    if (fs::equivalent(stored, file, error))
    {
        return;
    }
    fs::create_directories(file.parent_path());
    // Creating a hard link fails if the name is taken, so the old file goes first. A linked file
    // shares its bytes with the store: writing into it in place would change the stored result
    // too.
    fs::remove(file);
    fs::create_hard_link(stored, file, error);
    if (error)
    {
        fs::copy_file(stored, file);
    }
}
}

void Installation::Add(const Result& result, const std::string& maker, bool overrides)
{
    const auto claim = [&](const std::string& address, Item item) {
        if (!overrides && items.contains(address))
        {
            throw std::runtime_error(
                fmt::format("{}: \"{}\" is also made by {}", maker, address, items[address].maker));
        }
        items[address] = std::move(item);
    };
    for (const auto& [address, file] : result.files)
    {
        claim(address, {maker, file, {}});
    }
    for (const auto& [address, target] : result.aliases)
    {
        claim(address, {maker, {}, target});
    }
}

void Installation::WriteTo(const fs::path& folder) const
{
    // Resolving the aliases first makes a broken one throw before the folder is touched.
    const auto index = Index();
    // This reads the previous list, so it must run before the new list is written.
    RemoveStale(folder);
    std::string installed;
    for (const auto& [address, item] : items)
    {
        if (item.aliasOf.empty())
        {
            Link(item.storedFile, folder / address);
            installed += address + '\n';
        }
    }
    Files::WriteIfChanged(folder / InstalledListName, installed);
    Files::WriteIfChanged(folder / "index.json", index);
}

std::string Installation::FileOf(const std::string& address) const
{
    auto current = address;
    // Follows aliases until an address has a file: with a -> b -> c and c a file, both a and b
    // give c. The limit ends a circle of aliases, which then throws like a missing target.
    for (int step = 0; step < MaxAliasChain && items.contains(current); ++step)
    {
        if (items.at(current).aliasOf.empty())
        {
            return current;
        }
        current = items.at(current).aliasOf;
    }
    throw std::runtime_error(
        fmt::format("{}: \"{}\" stands for \"{}\", which nothing makes", items.at(address).maker, address, current));
}

std::string Installation::Index() const
{
    auto files = nlohmann::json::object();
    for (const auto& [address, item] : items)
    {
        if (!address.starts_with(Output::ServerFolder))
        {
            files[address] = FileOf(address);
        }
    }
    return nlohmann::json{{"items", files}}.dump(1);
}

void Installation::RemoveStale(const fs::path& folder) const
{
    std::ifstream installed(folder / InstalledListName);
    for (std::string address; std::getline(installed, address);)
    {
        // An address that has turned from a file into an alias loses its file as well, since
        // aliases exist only in the index.
        if (!items.contains(address) || !items.at(address).aliasOf.empty())
        {
            fs::remove(folder / address);
        }
    }
}
}
