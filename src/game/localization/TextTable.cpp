/*
 * Parses a JSON text into groups of keyed texts on construction, then answers lookups with
 * pointers into them, which hold as long as the table does.
 */
#include "game/localization/TextTable.hpp"

#include "records/Json.hpp"

namespace Ferrowind
{
namespace
{
void Require(bool holds)
{
    // Thrown out of the constructor, so a table with one bad entry does not come into being half
    // filled.
    if (!holds)
        throw JsonError("a table of texts is an object of groups, each an object of texts");
}
}

TextTable::TextTable(std::string_view json)
{
    const Json table = ParseJson(json);
    Require(table.is_object());
    for (const auto& [name, texts] : table.items())
    {
        Require(texts.is_object());
        // This adds the group even when it has no texts, so an empty group is found rather than
        // null.
        TextGroup& group = groups[name];
        for (const auto& [key, text] : texts.items())
        {
            Require(text.is_string());
            group[key] = text.get<std::string>();
        }
    }
}

const TextGroup* TextTable::FindGroup(std::string_view group) const
{
    const auto found = groups.find(group);
    return found == groups.end() ? nullptr : &found->second;
}

const std::string* TextTable::Find(std::string_view group, std::string_view key) const
{
    const TextGroup* texts = FindGroup(group);
    return texts ? texts->Find(key) : nullptr;
}
}
