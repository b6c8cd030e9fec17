/*
 * Reads sources as JSON, checks them for unknown keys and writes catalogues without default
 * values. TOML is turned into JSON text and parsed again, so both formats take the same path after
 * ReadDocument. RejectUnknownKeys walks a document alongside the JSON made from its record, and
 * DropDefaults prunes from the inside out.
 */
#include "content_builder/gamedata/SourceRecords.hpp"

#include "content_builder/frame/Toml.hpp"

#include <sstream>

namespace Ferrowind::Builder
{
namespace
{
bool IsDefault(const Json& value)
{
    // empty() covers null, [] and {}, but not a text, hence the last test.
    return value.empty() || value == 0 || value == false || value == "";
}

// {"a": {"b": 0}} first becomes {"a": {}}, then {}. Array elements are kept even when they end up
// empty, so that positions hold.
void DropDefaults(Json& json)
{
    if (json.is_array())
    {
        std::ranges::for_each(json, DropDefaults);
        return;
    }
    for (auto member = json.begin(); json.is_object() && member != json.end();)
    {
        // A price of nothing is still a price.
        if (member.key() != "prices" && member.key() != "virtualCurrencyPrices")
        {
            DropDefaults(*member);
        }
        member = IsDefault(*member) ? json.erase(member) : std::next(member);
    }
}
}

Json ReadDocument(const std::filesystem::path& file)
{
    if (file.extension() != ".toml")
    {
        return ReadJsonSource(file);
    }
    std::ostringstream text;
    text << toml::json_formatter(ReadTomlSource(file));
    return ParseJson(text.str());
}

void RejectUnknownKeys(const Json& written, const Json& understood)
{
    if (written.is_array() && understood.is_array())
    {
        for (std::size_t index = 0; index < written.size(); ++index)
        {
            RejectUnknownKeys(written[index], understood.at(index));
        }
    }
    else if (written.is_object())
    {
        for (const auto& member : written.items())
        {
            if (!understood.contains(member.key()))
            {
                throw JsonError(fmt::format("unknown key \"{}\"", member.key()));
            }
            // The const [] needs an existing key, so the check above must come first.
            RejectUnknownKeys(member.value(), understood[member.key()]);
        }
    }
}

std::string WithoutDefaults(Json catalogue)
{
    DropDefaults(catalogue);
    return DumpJson(catalogue);
}
}
