/*
 * Turns the content sources' TOML files into groups of texts in two languages. `ReadTexts` makes
 * one group of each file under `texts`, then walks the card files with a single `CardTexts` and
 * adds two groups from what it gathered. Either way the texts land in a map keyed by an integer, a
 * line or a card number, and `InOrder` flattens it, so that key decides the order within a group.
 */
#include "content_builder/texts/TextSources.hpp"

#include "content_builder/frame/Sources.hpp"
#include "content_builder/frame/Toml.hpp"

#include <fmt/format.h>
#include <map>

namespace Ferrowind::Builder
{
namespace
{
TextGroup InOrder(std::string name, const std::map<int, Text>& texts)
{
    TextGroup group{std::move(name), {}};
    for (const auto& [place, text] : texts)
        group.texts.push_back(text);
    return group;
}

Text ReadText(std::string_view key, const toml::node& value, const std::filesystem::path& file)
{
    // Anything but an array of exactly two strings is refused here, so both optionals below hold a
    // value when they are dereferenced.
    const toml::array* wordings = value.as_array();
    if (!wordings || wordings->size() != Languages.size() || !wordings->is_homogeneous<std::string>())
        throw SourceError(file, LineOf(value), R"(a text is written ["English", "Português"])");
    return {std::string(key), {*wordings->at(0).value<std::string>(), *wordings->at(1).value<std::string>()}};
}

TextGroup ReadGroup(const std::filesystem::path& file)
{
    // A toml table iterates by key and not as written, so the line of each value restores the
    // order. Each text needs a line of its own, as the line is the map's key.
    std::map<int, Text> byLine;
    for (const auto& [key, value] : ReadTomlSource(file))
        byLine[LineOf(value)] = ReadText(key.str(), value, file);
    return InOrder(file.stem().string(), byLine);
}

/// The texts that stand with the cards, by card number.
struct CardTexts
{
    /// Finds the cards, which are the tables with a number, at any depth.
    void Collect(const toml::node& node, const std::filesystem::path& file)
    {
        if (const toml::array* list = node.as_array())
            for (const toml::node& element : *list)
                Collect(element, file);

        const toml::table* table = node.as_table();
        if (!table)
            return;
        // Card 7 gives `title_7` and, if it has an `about`, `card_7_token`. A missing `en` or `pt`
        // becomes an empty wording, while a malformed `about` throws.
        if (const auto number = (*table)["number"].value<int>())
        {
            names[*number] = {fmt::format("title_{}", *number),
                              {(*table)["en"].value_or(""), (*table)["pt"].value_or("")}};
            if (const toml::node* about = table->get("about"))
                descriptions[*number] = ReadText(fmt::format("card_{}_token", *number), *about, file);
        }
        for (const auto& [key, value] : *table)
            Collect(value, file);
    }

    std::map<int, Text> names;
    std::map<int, Text> descriptions;
};
}

std::vector<TextGroup> ReadTexts(const std::filesystem::path& sourceFolder)
{
    std::vector<TextGroup> groups;
    for (const auto& file : FilesUnder(sourceFolder / "texts"))
        groups.push_back(ReadGroup(file));

    CardTexts cards;
    for (const auto& file : FilesUnder(sourceFolder / "cards/situations"))
        cards.Collect(ReadTomlSource(file), file);
    groups.push_back(InOrder("cards", cards.names));
    groups.push_back(InOrder("card_description", cards.descriptions));
    return groups;
}
}
