/*
 * Loads the built server data and, for the ids and names in it, looks up the matching pictures in
 * the built index and the texts in the English language file. It reads built content, so the
 * content has to be built before these tests run.
 */
#include "base/Files.hpp"
#include "base/Strings.hpp"
#include "records/Json.hpp"
#include "records/data/GameData.hpp"
#include "records/rules/ProductRules.hpp"
#include "testing/Folders.hpp"

#include <gmock/gmock.h>

namespace Ferrowind
{
namespace
{
/// The game makes the addresses of pictures and the keys of names from ids, so only this notices a missing one.
class CatalogueContent : public testing::Test
{
protected:
    static Json Built(const std::string& file) { return ParseJson(Files::Read(Testing::ContentFolder() / file)); }

    void ExpectPicture(const std::string& name) const
    {
        // An expectation, not an assertion, so that one run lists all the missing pictures.
        EXPECT_TRUE(index.contains("Textures/" + name + ".png")) << name;
    }

    void ExpectText(const std::string& group, const std::string& key) const
    {
        // A missing group throws from `at` and ends the test, while a missing key is only
        // reported.
        EXPECT_TRUE(texts.at(group).contains(key)) << group << "." << key;
    }

    void ExpectItemPicture(const std::string& folder, const std::string& id) const
    {
        // Packs share the chest pictures wherever they appear: an id "packabc" leads to
        // "Packs/CHEST_ABC", and other ids to a picture in the given folder.
        ExpectPicture(id.starts_with("pack") ? "Packs/CHEST_" + Strings::Upper(id.substr(4)) : folder + "/" + id);
    }

    const GameData data = GameData::Load(Testing::ContentFolder() / "Server");
    const Json index = Built("index.json").at("items");
    const Json texts = Built("Manager/Language/en_US.json");
};

TEST_F(CatalogueContent, EveryProductCardAndBadgeHasItsPictureAndName)
{
    for (const ProductPtr& product : data.products)
    {
        // Cosmetics are the products that belong to a group; emotes are drawn with their animations.
        if (!product->content.at.gp.empty())
            ExpectText("customize_products_names", product->itemId);
        else if (product->content.at.pf != static_cast<int>(ProductFilter::EMOTES))
            ExpectItemPicture("Products", product->itemId);
    }
    // Cards are named by their display name, unlike products and badges, which go by id.
    for (const CardPtr& card : data.cards)
        ExpectText("cards", "title_" + card->displayName);
    for (const BadgeInfoData& badge : data.badges)
    {
        ExpectPicture("Badges/" + badge.Id);
        ExpectText("badges", "title_" + badge.Id);
        ExpectText("badges", "description_" + badge.Id);
    }
}

TEST_F(CatalogueContent, EveryRewardLevelAndCountryHasItsPicture)
{
    for (const auto& pack : data.rules.packRules->packs)
        ExpectPicture("Packs/CHEST_" + Strings::Upper(pack.type));
    // A gift may be a pack or a single item, hence the check that tells them apart.
    for (const auto& gift : data.rules.dailyGiftRules->DailyGifts)
        ExpectItemPicture("PacksItems", gift.item);
    for (const auto& row : data.rules.progressionRules->avatarProgression)
        ExpectPicture("Belts/" + std::to_string(row.level));

    const Json countries = Built("Textures/Flags/flags.json");
    // One country spelt out in full also proves that the list is not empty, in which case the loop
    // below would check nothing.
    EXPECT_THAT(countries, testing::Contains(Json{{"flag", "de"}, {"name", "Germany"}, {"name_pt", "Alemanha"}}));
    for (const Json& country : countries)
        ExpectPicture("Flags/" + country.at("flag").get<std::string>());
}
}
}
