#pragma once

#include "engine/Api.hpp"
#include "records/CardData.hpp"

namespace Ferrowind
{
class UIAnimation;

namespace PackUtil
{
/// The name and the picture of a pack, by its type or its product's id, in any letter case.
std::string GetName(std::string_view type);
void LoadPicture(std::string_view type, const Ref<Image>& image, bool open = false);

/// The name of a currency or an item, by the name of its picture; in the singular for an amount of one.
std::string GetItemName(const std::string& name, double amount = 0);
}

/// One line of what a pack may hold.
class PopupPackItemUI : public Component
{
public:
    void Setup(const std::string& itemValue, const std::string& itemQuantity, const std::string& name);
    void Describe(Fields& fields) override { DODU_BIND(fields, itemImage, itemValueText, itemQuantityText); }

private:
    Ref<Image> itemImage;
    Ref<Text> itemValueText;
    Ref<Text> itemQuantityText;
};

/// What a pack did for a card: it brought experience, or checks when the card can take no more.
struct CardGain
{
    int oldXp = 0;
    int xp = 0;
    int check = 0;
};

/// One thing that a pack or a gift has brought, in one of three forms.
class PopupPackItemGainedUI : public Component
{
public:
    /// A picture and an amount. For "bd" and "pack" the value is the id of a badge or a pack.
    void SetupBasic(const std::string& iconImageName, const std::string& value);

    /// A card's face, and under it what it gained. Without a gain the card itself is the prize.
    void SetupCard(const CardPtr& card, const std::optional<CardGain>& gain, const std::string& value);

    /// A card in short, for the summary.
    void SetupCardPremiumBasicGroup(const std::string& iconImageName, const CardData& card, const std::string& xpWon);

    void Describe(Fields& fields) override;

private:
    void OnDestroy() override { StopCounting(); }
    void ShowOnly(const Ref<Widget>& form) const;
    Routine GrowBarCR(CardGain gain);
    void StopCounting();

    Ref<Widget> genericItemContent;
    Ref<Image> packContentIcon;
    Ref<Text> packContentValue;
    Ref<Text> packContentName;

    Ref<Widget> cardContent;
    Ref<Widget> cardItemContainer;
    Ref<Widget> newCardLabel;
    Ref<Widget> packContentXpBar;
    Ref<Text> packCardContentValue;
    Ref<Gauge> xpBar;
    Ref<Text> xpBarValue;
    Ref<UIAnimation> xpBarLevelUpIcon;
    Ref<Widget> packContentMaxXpCheck;
    Ref<Text> packContentMaxXpCheckText;
    Color levelUpColor;

    Ref<Widget> cardGroupContent;
    Ref<Image> cardGroupPicture;
    Ref<Image> cardGroupContentIcon;
    Ref<Widget> cardFrame;
    Ref<Icon> cardStance;
    Ref<Text> cardTypeText;
    Ref<Text> cardNameText;
    Ref<Text> cardGroupXpValue;

    bool counting = false;
};
}
