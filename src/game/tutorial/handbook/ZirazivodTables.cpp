// The two pages of the handbook that are tables of the rules: the chests and the levels.

#include "base/Strings.hpp"
#include "game/avatar/CustomizeUtil.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "game/match/RuleManager.hpp"
#include "game/packs/PackItems.hpp"
#include "records/rules/RuleUtil.hpp"
#include "texts/zirazivod_tutorial_items.hpp"

namespace Ferrowind
{
namespace
{
using namespace Texts::zirazivod_tutorial_items;

// Turns a fraction into a percentage: 0.25 gives 25 and 0.125 gives 12.5, each followed by the
// translated unit. The g format drops trailing zeros and, with its six significant digits, the
// small noise of float multiplication.
std::string ChanceText(float chance)
{
    return fmt::format("{:g}{}", chance * 100, packsitemchance());
}

/// A value below 1 is a chance, and any other a count.
std::string ItemText(float value)
{
    // 0.5 reads as a chance of 50, and 0 also goes this way. Exactly 1 is one item and not a
    // certain chance, and 2 takes the plural word.
    if (value < 1)
        return ChanceText(value);
    return fmt::format("{:g}{}", value, value == 1 ? packsitemitem() : packsitemitems());
}
}

/// What up to four chests hold, side by side.
class ZirazivodItensPacksList : public Component
{
public:
    static constexpr std::size_t columnCount = 4;

    // Fills the columns from the front of the span and ignores whatever goes beyond the fourth, so
    // a caller may hand over its whole remainder. An empty title hides the heading.
    void SetProperties(const std::string& titleText, std::span<const RulePackTypeData> listPackData)
    {
        title->SetActive(!titleText.empty());
        title->SetText(titleText);
        for (std::size_t column = 0; column < columnCount; ++column)
        {
            // Switches the image's parent, so that the whole column goes away. For two chests the
            // columns at index 2 and 3 are hidden. The template has to bind four images even then,
            // or at() throws.
            listPacks.at(column)->Parent()->SetActive(column < listPackData.size());
            if (column < listPackData.size())
                Fill(column, listPackData[column]);
        }
    }

    void Describe(Fields& fields) override
    {
        DODU_BIND(fields, title, listPacks, listPacksNames, listPacksCards, listPacksToken, listPacksCheck,
                  listPacksPdd);
        DODU_BIND(fields, listPacksXP, listPacks2xp, listPacksCardXP, listResetSkps, listCardsPremium);
    }

private:
    using Labels = std::vector<Ref<Text>>;

    // Writes one chest into the labels at the same index of each list, so the lists in the
    // template must all follow one column order. The column must already have passed the check in
    // SetProperties, since the image is indexed without one.
    void Fill(std::size_t column, const RulePackTypeData& pack)
    {
        // Keeps the column fixed for all the lines below; a label list that is too short throws
        // instead of writing elsewhere.
        const auto write = [column](const Labels& labels, std::string text) {
            labels.at(column)->SetText(std::move(text));
        };
        TextureUtil::LoadPackSprite(Strings::Upper(pack.type), listPacks[column]);
        write(listPacksNames, Strings::Upper(PackUtil::GetName(pack.type)));
        write(listPacksCards, fmt::format("+{} {} {}", pack.xpCard, packscardsto(), pack.quantityCards));
        write(listPacksToken, std::to_string(pack.token));
        write(listPacksCheck, std::to_string(pack.check));
        write(listPacksPdd, std::to_string(pack.pdd));
        write(listPacksXP, ItemText(pack.xpRecovery));
        write(listPacks2xp, ItemText(pack.xpBoost));
        write(listPacksCardXP, ItemText(pack.xpCardBoost));
        write(listResetSkps, ItemText(pack.resetSkp));
        // No premium cards at all reads as a bare 0, without the unit that ChanceText would add.
        write(listCardsPremium, pack.premium == 0 ? "0" : ChanceText(pack.premium));
    }

    Ref<Text> title;
    std::vector<Ref<Image>> listPacks;
    Labels listPacksNames;
    Labels listPacksCards;
    Labels listPacksToken;
    Labels listPacksCheck;
    Labels listPacksPdd;
    Labels listPacksXP;
    Labels listPacks2xp;
    Labels listPacksCardXP;
    Labels listResetSkps;
    Labels listCardsPremium;
};

/// The page on boosts and chests.
class ZirazivodTutorialPage11UI : public Component
{
public:
    void Describe(Fields& fields) override
    {
        DODU_BIND(fields, zirazivodItensPacks, zirazivodItensPacksContainer, zirazivodItensPacksEventsContainer);
        DODU_SETTINGS(fields, packNameOrder, packNameEventsOrder);
    }

private:
    void OnStart() override
    {
        AddRows(packNameOrder, zirazivodItensPacksContainer, packstitle());
        AddRows(packNameEventsOrder, zirazivodItensPacksEventsContainer, packseventstitle());
    }

    /// A name that the rules do not know is left out.
    void AddRows(const std::vector<std::string>& names, const Ref<Widget>& container, const std::string& title) const
    {
        // Unknown names drop out before the rows are cut, so they leave no empty column in the
        // middle of a row.
        std::vector<RulePackTypeData> packs;
        for (const std::string& name : names)
            if (const RulePackTypeData* pack = RuleUtil::FindPack(RuleManager::RulesData(), name))
                packs.push_back(*pack);
        // Six chests make two rows, starting at 0 and 4: the first shows four and the title, the
        // second the last two without a title. With no chests there is no row, and so no title
        // either.
        for (std::size_t first = 0; first < packs.size(); first += ZirazivodItensPacksList::columnCount)
            zirazivodItensPacks.Instantiate<ZirazivodItensPacksList>(container)->SetProperties(
                first == 0 ? title : "", std::span(packs).subspan(first));
    }

    std::vector<std::string> packNameOrder;
    std::vector<std::string> packNameEventsOrder;
    Template zirazivodItensPacks;
    Ref<Widget> zirazivodItensPacksContainer;
    Ref<Widget> zirazivodItensPacksEventsContainer;
};

/// One level with its belt and attribute points.
class ZirazivodTutorialProgressionTableLine : public Component
{
public:
    void Setup(const std::string& levelName, std::string attrPoints)
    {
        level->SetText(levelName);
        // One string serves both as the visible level and as the label that picks the sprite, so
        // it has to stay a plain number.
        TextureUtil::LoadBeltSprite(levelName, belt);
        attributePoints->SetText(std::move(attrPoints));
    }

    void Describe(Fields& fields) override { DODU_BIND(fields, level, belt, attributePoints); }

private:
    Ref<Text> level;
    Ref<Image> belt;
    Ref<Text> attributePoints;
};

/// The page on levels and belts.
class ZirazivodTutorialPage12UI : public Component
{
public:
    void Describe(Fields& fields) override { DODU_BIND(fields, tableContent, tableLine); }

private:
    void OnStart() override
    {
        // Without belt data the list is empty and the table simply has no rows.
        const auto belts = CustomizeUtil::GetBelts().value_or(std::vector<CustomizeBeltData>());
        const auto& levels = RuleManager::RulesData().progressionRules->avatarProgression;
        // Belts and levels are matched by position, not by level number, so both lists have to be
        // in the same order. The shorter one sets the end: 20 belts and 18 levels make 18 rows.
        for (std::size_t row = 0; row < std::min(belts.size(), levels.size()); ++row)
        {
            const auto line = tableLine.Instantiate<ZirazivodTutorialProgressionTableLine>(tableContent);
            line->Setup(std::to_string(belts[row].level), std::to_string(levels[row].skp));
            // Enables the line's own widget on every second row, starting with the second, so that
            // neighbouring rows differ.
            line->GetWidget().SetEnabled(row % 2 == 1);
        }
    }

    Ref<Widget> tableContent;
    Template tableLine;
};

DODU_COMPONENT(ZirazivodItensPacksList);
DODU_COMPONENT(ZirazivodTutorialPage11UI);
DODU_COMPONENT(ZirazivodTutorialProgressionTableLine);
DODU_COMPONENT(ZirazivodTutorialPage12UI);
}
