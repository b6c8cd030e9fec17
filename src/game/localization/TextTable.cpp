#include "game/localization/TextTable.hpp"

#include "records/Json.hpp"

namespace Ferrowind
{
TextTable::TextTable(std::string_view json)
{
    const Json table = ParseJson(json);
    if (!table.is_object())
        throw JsonError("a table of texts must be an object");
    for (const auto& [name, texts] : table.items())
    {
        TextGroup& group = groups[name];
        for (const auto& [key, text] : texts.get_ref<const Json::object_t&>())
            group[key] = text.get<std::string>();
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
