/*
 * Reads TOML into JSON and merges an operator's settings into the shipped ones. The operator's
 * file is checked in full against the shipped one before the merge, because the merge itself would
 * accept new names and other types.
 */
#include "protocol/SettingsFile.hpp"

#include "base/Files.hpp"

#include <fmt/format.h>
#include <toml++/toml.h>

#include <sstream>

namespace Ferrowind
{
namespace
{
Json ReadToml(const std::filesystem::path& file)
{
    try
    {
        std::ostringstream text;
        text << toml::json_formatter(toml::parse(Files::Read(file)));
        return ParseJson(text.str());
    }
    catch (const toml::parse_error& error)
    {
        throw std::runtime_error(
            fmt::format("{}:{}: {}", file.string(), error.source().begin.line, error.description()));
    }
}

void CheckAgainst(const Json& shipped, const Json& own, const std::string& name)
{
    // JSON calls whole and fractional numbers alike "number", so 2 may replace 1.5. The view makes
    // this compare text instead of pointers.
    CheckSetting(std::string_view(own.type_name()) == shipped.type_name(), name,
                 fmt::format("must be of type {}", shipped.type_name()));
    if (own.is_object())
    {
        for (const auto& [key, value] : own.items())
        {
            const std::string inner = name.empty() ? key : fmt::format("{}.{}", name, key);
            CheckSetting(shipped.contains(key), inner, "does not exist");
            // Looking up a missing key in a constant object is undefined, so the check above must
            // come first.
            CheckAgainst(shipped[key], value, inner);
        }
    }
    else if (own.is_array() && !shipped.empty())
    {
        // The first shipped element is the model for each of the operator's; an empty shipped list
        // offers none, and its elements go unchecked.
        for (const Json& element : own)
            CheckAgainst(shipped.front(), element, name);
    }
}
}

Json ReadSettingsFile(const std::filesystem::path& shipped, const std::filesystem::path& own)
{
    Json settings = ReadToml(shipped);
    if (own.empty())
        return settings;

    const Json changes = ReadToml(own);
    try
    {
        CheckAgainst(settings, changes, "");
    }
    catch (const std::runtime_error& error)
    {
        throw std::runtime_error(fmt::format("{}: {}", own.string(), error.what()));
    }
    // Tables merge member by member, but a list replaces the shipped list whole.
    settings.merge_patch(changes);
    return settings;
}

void CheckSetting(bool holds, std::string_view name, std::string_view expectation)
{
    if (!holds)
        throw std::runtime_error(fmt::format("The setting \"{}\" {}", name, expectation));
}
}
