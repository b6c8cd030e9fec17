// The countries, with their names and flags, from the system's iso-codes and iso-flags packages.

#include "base/Strings.hpp"
#include "content_builder/frame/Job.hpp"
#include "content_builder/frame/Sources.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace Ferrowind::Builder
{
namespace
{
constexpr auto CountryList = "/usr/share/iso-codes/json/iso_3166-1.json";
constexpr auto PortugueseNames = "/usr/share/locale/pt_BR/LC_MESSAGES/iso_3166-1.mo";
constexpr auto FlagFolder = "/usr/share/iso-flags-png-320x240";

/// Reads a message catalogue directly, because gettext would need its locale to be installed.
std::map<std::string, std::string> ReadTranslations(const std::filesystem::path& file)
{
    const std::string bytes = ReadSource(file);
    // Copies the bytes out, so the offset needn't be aligned. Numbers are read in the machine's
    // own byte order.
    const auto word = [&](std::size_t offset) {
        std::uint32_t value = 0;
        bytes.copy(reinterpret_cast<char*>(&value), sizeof value, offset);
        return value;
    };
    // A file of the opposite byte order fails here as well, and so does an empty one, whose first
    // word stays 0.
    if (word(0) != 0x950412DE)
        throw SourceError(file, "is no message catalogue");

    // The header gives the count and two tables, each of a length and an offset for every text.
    const auto text = [&](std::uint32_t table, std::size_t index) {
        // An entry takes 8 bytes. With a table at 28 and index 2, the length is at 44 and the
        // offset at 48.
        return bytes.substr(word(table + 8 * index + 4), word(table + 8 * index));
    };
    std::map<std::string, std::string> translations;
    // The count is at 8, the table of originals at 12 and that of translations at 16. Equal
    // indices belong together.
    for (std::size_t index = 0; index < word(8); ++index)
        translations[text(word(12), index)] = text(word(16), index);
    return translations;
}

void WriteFlags(Output& out)
{
    const auto portuguese = ReadTranslations(PortugueseNames);
    const auto countries = ReadJsonSource(CountryList);
    // Keyed by name, so the list comes out sorted by English name, not in the order of the source.
    std::map<std::string, nlohmann::ordered_json> byName;
    for (const auto& country : countries.at("3166-1"))
    {
        const std::string code = Strings::Lower(country.at("alpha_2").get<std::string>());
        const auto picture = std::filesystem::path(FlagFolder) / (code + ".png");
        // A country without a picture is left out of flags.json too.
        if (!exists(picture))
            continue;
        out.Bytes(fmt::format("Textures/Flags/{}.png", code), ReadSource(picture));

        // `name` must be there even beside a `common_name`, because the default is worked out
        // before the call. The chosen name is also the key for the translation, and stands in for
        // a missing one.
        const std::string name = country.value("common_name", country.at("name").get<std::string>());
        byName[name] = {
            {"flag", code}, {"name", name}, {"name_pt", portuguese.contains(name) ? portuguese.at(name) : name}};
    }
    // Must precede the dump: a list without entries is null and would be written as such.
    if (byName.empty())
        throw SourceError(FlagFolder, "holds no flags");

    nlohmann::ordered_json list;
    for (const auto& [name, entry] : byName)
        list.push_back(entry);
    out.Bytes("Textures/Flags/flags.json", list.dump(1));
}

void PlanFlags(Plan& plan)
{
    plan.Add({.name = "countries", .inputs = {CountryList, PortugueseNames, FlagFolder}, .run = WriteFlags});
}

const RegisterJob job({"flags", PlanFlags});
}
}
