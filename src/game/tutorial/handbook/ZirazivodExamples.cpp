// The live examples on the handbook's pages. The pages are templates that say which card each example shows.

#include "base/Strings.hpp"
#include "game/arsenal/panels/ArsenalInfoUI.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/combat/hud/CombatCardInfoUI.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "game/localization/LanguageManager.hpp"
#include "game/match/LocalPlayer.hpp"
#include "game/match/cards/CardUtil.hpp"
#include "game/skills/SKPTriangle.hpp"
#include "game/tutorial/handbook/ZirazivodCardHolderUI.hpp"
#include "texts/arsenal.hpp"
#include "texts/clash.hpp"

namespace Ferrowind
{
namespace
{
// Turns a setting that lists enum names into their values, in the order given. A missing setting
// gives an empty list, while a single unknown word throws instead of being skipped.
template <class Enum>
std::vector<Enum> ReadNames(Fields& fields, std::string_view setting)
{
    std::vector<Enum> values;
    for (const std::string& name : fields.Read<std::vector<std::string>>(setting).value_or(std::vector<std::string>()))
    {
        const std::optional<Enum> value = ParseEnum<Enum>(name);
        if (!value)
            throw std::invalid_argument(fmt::format("unknown word \"{}\"", name));
        values.push_back(*value);
    }
    return values;
}
}

/// One card of the catalogue, decorated as its element says, and its outcomes if it has a table for them. It works on
/// copies, so the catalogue stays as it is.
class ZirazivodExampleUI : public Component
{
public:
    void Describe(Fields& fields) override
    {
        DODU_BIND(fields, cardContainer);
        DODU_BIND_OPTIONAL(fields, infoRows, buyTierButtons);
        DODU_SETTINGS(fields, card, tierIndex, premium, padlock, belt, strength, price, affordable, fatigue, bonus,
                      uses);
        fields.Choice("shows", layoutType, {"plain", "affinity", "unlock", "fatigue", "menu"});
        stances = ReadNames<Resolution>(fields, "stances");
    }

protected:
    /// Lets a larger example go on from the card.
    virtual void SetProperties(const CardGroup& /*tiers*/, const CardData& /*shown*/) {}

private:
    // Clones the card's whole tier group, picks one tier, builds the tile for it, and then fills
    // the optional parts from the same copy. The hook comes last, so a derived example finds the
    // tile and the rows already in place.
    void OnStart() override
    {
        const CardPtr base = CardUtil::Find(card);
        // An unknown card gives an empty group, which the size check below rejects even for tier
        // index 0.
        CardGroup tiers = base ? CardUtil::Clone(CardUtil::GetCardGroup(*base)) : CardGroup();
        // With three tiers, index 2 passes and index 3 ends in the warning, leaving the example
        // without a card.
        if (tierIndex >= std::ssize(tiers))
        {
            Log::Warning("The catalogue lacks the handbook's example card {}", card);
            return;
        }
        // The index counts upwards by item id, so the sort has to come before the lookup.
        // SetProperties relies on the same order when it takes the first element as the lowest
        // tier.
        std::ranges::sort(tiers, {}, &CardData::itemId);
        const CardPtr shown = tiers[tierIndex];
        // The chosen tier is still shared with the cloned group, so the change shows there too. It
        // has to be made before the tile and the rows read the card.
        shown->content.pm = premium ? 1 : 0;

        const auto tile =
            ContentUtil::Instantiate<ZirazivodCardHolderUI>(ZirazivodCardHolderUI::templateAddress, cardContainer);
        if (!tile)
            return;
        // Puts the card ahead of whatever the template already placed in the container.
        tile->GetObject().SetAsFirstSibling();
        tile->Setup(shown, layoutType);
        Decorate(*tile);
        if (infoRows)
            infoRows->Setup(*shown);
        for (const Ref<Button>& button : buyTierButtons)
            button->Label()->SetText(Texts::arsenal::buy_upgrade_veteran_token(CardUtil::GetCardPriceLabel(*shown)));
        SetProperties(tiers, *shown);
    }

    // Applies the settings that differ from a plain card. Each block is skipped at its default
    // value, so the tile keeps what its own Setup showed; the stances and the two badges are
    // passed on in any case.
    void Decorate(ZirazivodCardHolderUI& tile) const
    {
        // The belt flag takes effect only together with a padlock or a strength. Level -1 keeps
        // the belt sprite that belongs to the card, and a strength of 0 leaves the attribute text
        // alone.
        if (padlock || strength > 0)
            tile.SetRequirement(padlock, -1, belt,
                                strength > 0 ? AttributeRequirement::Strength : AttributeRequirement::None, strength);
        if (price > 0)
            tile.SetUnlockInfo(Texts::arsenal::unlock_card_token(price), affordable);
        // A setting of 0 asks for the endless counter, 3 for a counter of three, and no setting
        // leaves the counter untouched.
        if (uses)
            tile.SetupCounter(*uses == 0, *uses);
        tile.SetAttributeAffinity(stances);
        // An empty value must not go through the text functions: words added there would make it
        // non-empty, and the tile hides a badge only for an empty string.
        tile.SetFatigueAndBonusInfo(fatigue.empty() ? "" : Texts::clash::fatigue_value_text(fatigue),
                                    bonus.empty() ? "" : Texts::clash::bonus_value_text(bonus));
    }

    Ref<Widget> cardContainer;
    Ref<CombatCardInfoTableUI> infoRows;
    std::vector<Ref<Button>> buyTierButtons;

    std::string card;  ///< The id of its family's first tier.
    int tierIndex = 0; ///< How many tiers above that one it is.
    ZirazivodCardHolderUI::CardLayoutType layoutType{};
    bool premium = false;
    bool padlock = false;
    bool belt = false;
    int strength = 0; ///< The strength that it is said to require.
    int price = 0;
    bool affordable = false;
    std::string fatigue;
    std::string bonus;
    std::optional<int> uses; ///< 0 stands for endless.
    std::vector<Resolution> stances;
};

/// The arsenal's tier panel, as a player sees it who owns the tiers up to the example's and holds the first.
class ZirazivodTierPanelUI : public ZirazivodExampleUI
{
public:
    // The base has to describe its fields as well, because its OnStart reads them before it calls
    // the hook.
    void Describe(Fields& fields) override
    {
        ZirazivodExampleUI::Describe(fields);
        DODU_BIND(fields, tierButtonsHolder, tierButton, veteranTitleText, beltImage);
        DODU_BIND(fields, attributeRequirement, beltRequirement, usesRequirement, levelRequirement, noRequirement);
    }

private:
    // The imagined player's progress.
    static constexpr int exampleAttribute = 12;
    // Compared with the card's needs below: a card that needs 5 uses or fewer shows as fulfilled,
    // one that needs 6 does not.
    static constexpr int exampleUses = 5;

    void SetProperties(const CardGroup& tiers, const CardData& shown) override
    {
        SetupTiers(tiers, shown);
        SetupTierInfo(shown);
    }

    // Marks each tier for the imagined player and makes a button for it. The marks are written to
    // the cloned cards, so the real collection does not change.
    void SetupTiers(const CardGroup& tiers, const CardData& shown)
    {
        for (const CardPtr& tier : tiers)
        {
            // If the example shows tier 1, tiers 0 and 1 stay available and tier 2 is marked
            // invalid.
            tier->invalid = CardUtil::GetTier(tier->itemId) > CardUtil::GetTier(shown.itemId);
            // Compares pointers, which works because the front element is one of the very cards
            // being looped over. Exactly one tier ends up in the hand.
            tier->hand = tier == tiers.front();
            tierButton.Instantiate<ArsenalTierButtonUI>(tierButtonsHolder)->Setup(tier, tier->itemId == shown.itemId);
        }
    }

    void SetupTierInfo(const CardData& shown)
    {
        using namespace Texts::arsenal;
        const CardAttributeData& needs = *shown.content.at;
        const int tier = CardUtil::GetTier(shown.itemId);
        // Tier 0 has a title of its own; the others get the veteran word followed by their number.
        veteranTitleText->SetText(tier == 0 ? tier_info_level_0_title() : fmt::format("{} {}", veteran_token(), tier));

        // The key is put together from the enum's name: Strength looks up "info_veteran_strength".
        // Renaming an enumerator therefore also calls for a new translation key.
        const std::string attribute = Strings::Upper(LanguageManager::Instance()->GetTranslation(
            "arsenal", "info_veteran_" + Strings::Lower(EnumName(needs.ar))));
        // The row needs both an attribute value and a level above 1. For a value of 10 it counts
        // as fulfilled and reads "12/10" before the attribute's name; for 13 it does not.
        attributeRequirement->Setup(needs.av > 0 && needs.lr > 1, exampleAttribute >= needs.av,
                                    fmt::format("{}/{} {}", exampleAttribute, needs.av, attribute));
        attributeRequirement->Label()->SetColor(CardUtil::GetColorAttribute(needs.ar));
        beltRequirement->Setup(needs.lr > 1, true, avatar_level_token(needs.lr));
        TextureUtil::LoadBeltSprite(AvatarUtil::GetMiniBeltLabel(needs.lr), beltImage);
        usesRequirement->Setup(needs.mu > 0, exampleUses >= needs.mu, uses_token(exampleUses, needs.mu));
        levelRequirement->Setup(ArsenalRequirementUI::ListsCardLevel(needs.ml), true, card_level_token(needs.ml));
        // Has to follow the Setup calls, because it reads back which rows they showed. The
        // attribute row needs no test of its own: it requires a level above 1, which already shows
        // the belt row.
        noRequirement->SetActive(!beltRequirement->IsActive() && !usesRequirement->IsActive() &&
                                 !levelRequirement->IsActive());
    }

    Ref<Widget> tierButtonsHolder;
    Template tierButton;
    Ref<Text> veteranTitleText;
    Ref<ArsenalRequirementUI> attributeRequirement;
    Ref<ArsenalRequirementUI> beltRequirement;
    Ref<ArsenalRequirementUI> usesRequirement;
    Ref<ArsenalRequirementUI> levelRequirement;
    Ref<Widget> noRequirement;
    Ref<Image> beltImage;
};

/// The style triangle of an imagined avatar of level 20.
class ZirazivodTriangleUI : public Component
{
public:
    void Describe(Fields& fields) override
    {
        DODU_BIND(fields, triangle);
        DODU_SETTINGS(fields, technique, strength);
    }

private:
    static constexpr int exampleLevel = 20;
    static constexpr int plainValue = 8;

    // Works on a copy of the local avatar, so the level and attributes set here never reach the
    // player's own. The avatar is dereferenced at once and must therefore exist by now.
    void OnStart() override
    {
        const auto example = std::make_shared<AvatarData>(*LocalPlayer::Avatar());
        example->content.lv = exampleLevel;
        example->content.tp = 0;
        // Two attributes come from the template and the other three stay at 8, so that only the
        // former pull the triangle out of balance. A technique of 12 alone gives 12 against four
        // times 8.
        example->content.at = {.tc = technique, .en = plainValue, .st = strength, .fl = plainValue, .rs = plainValue};
        triangle->Show(example);
    }

    Ref<SKPTriangleHolderUI> triangle;
    int technique = plainValue;
    int strength = plainValue;
};

DODU_COMPONENT(ZirazivodExampleUI);
DODU_COMPONENT(ZirazivodTierPanelUI);
DODU_COMPONENT(ZirazivodTriangleUI);
}
