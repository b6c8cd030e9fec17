/*
 * Turns a content folder into one GameData, or throws. Loading keeps most documents twice, as
 * parsed values and as the JSON text they came from, then indexes the cards by id and runs
 * FindFaults over the whole. The lookups afterwards answer by catalogue id from the lists that
 * were read.
 */
#include "records/data/GameData.hpp"

#include "base/Files.hpp"
#include "records/Json.hpp"
#include "records/rules/CardRules.hpp"
#include "records/rules/ProductRules.hpp"

#include <fmt/ranges.h>

namespace Ferrowind
{
namespace
{
/// Fills `value` from a file and returns the file's text.
template <class T>
std::string ReadInto(T& value, const std::filesystem::path& file)
{
    try
    {
        std::string text = Files::Read(file);
        value = FromJson<T>(ParseJson(text));
        return text;
    }
    catch (const std::exception& error)
    {
        // Any read or parse error is rethrown with the file's path in front, so callers have one
        // exception type to catch.
        throw GameDataError(fmt::format("{}: {}", file.string(), error.what()));
    }
}
}

GameData GameData::Load(const std::filesystem::path& folder)
{
    GameData data;
    for (const std::string key : RuleUtil::documentKeys)
    {
        // A rule file that does not exist is skipped, not thrown on, so that FindFaults can report
        // it together with the other missing documents.
        if (const auto file = folder / "Rules" / (key + ".json"); exists(file))
        {
            data.titleData[key] = Files::Read(file);
        }
    }
    data.rules = RuleUtil::ReadAll(data.titleData);
    data.titleData["BadgeInfos"] = ReadInto(data.badges, folder / "Catalogue/Badges.json");
    data.cardCatalogJson = ReadInto(data.cards, folder / "Catalogue/Cards.json");
    data.avatarCatalogJson = ReadInto(data.avatars, folder / "Catalogue/Avatars.json");
    data.productCatalogJson = ReadInto(data.products, folder / "Catalogue/Products.json");
    ReadInto(data.starter, folder / "Catalogue/Starter.json");
    ReadInto(data.rewards, folder / "Rules/FightRewards.json");
    ReadInto(data.events, folder / "Rules/Events.json");

    for (std::size_t place = 0; place < data.cards.size(); ++place)
    {
        // `emplace` keeps the first place if an id occurs twice.
        data.cardPlaces.emplace(data.cards[place]->itemId, place);
    }

    // Comes last because the checks need all the lists filled, and CheckHands already looks cards
    // up by id.
    if (const std::vector<std::string> faults = FindFaults(data); !faults.empty())
    {
        throw GameDataError(
            fmt::format("The game data in {} is faulty:\n{}", folder.string(), fmt::join(faults, "\n")));
    }
    return data;
}

std::shared_ptr<const CardData> GameData::FindCard(std::string_view itemId) const
{
    // A fight looks up each of its cards, and the list is long.
    if (const auto place = cardPlaces.find(itemId);
        place != cardPlaces.end() && place->second < cards.size() && cards[place->second]->itemId == itemId)
    {
        return cards[place->second];
    }
    // Reached when the index has no such id, or when its place is out of range or holds another
    // card because `cards` was changed after loading. The slow search keeps the answer right in
    // those cases.
    return CardUtil::Find(cards, itemId);
}

std::shared_ptr<const AvatarData> GameData::FindAvatar(std::string_view itemId) const
{
    const auto avatar = std::ranges::find(avatars, itemId, &AvatarData::itemId);
    return avatar == avatars.end() ? nullptr : *avatar;
}

std::shared_ptr<const ProductData> GameData::FindProduct(std::string_view itemId) const
{
    return ProductUtil::Find(products, itemId);
}
}
