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

/// The name of a currency or an item, by the name of its picture, agreeing with the amount it names.
std::string GetItemName(const std::string& name, double amount);
/// An amount as a sentence says it: "70 checks", "1 token".
std::string AmountText(const std::string& name, int amount);
/// How long a chest takes to open, as its slot and its dialog both say it: "3 h". A countdown is always
/// `SystemUtil::GetTimeHHMMSS`.
std::string OpenTimeText(std::int64_t milliseconds);
/// The picture name of a currency, by its code.
std::string CurrencyItem(std::string_view code);
}

/// One line of what a pack may hold.
class PopupPackItemUI : public Component
{
public:
    /// `amount` is what `itemValue` counts; the name agrees with it when no `itemQuantity` is given.
    void Setup(const std::string& itemValue, const std::string& itemQuantity, const std::string& name, double amount);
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
