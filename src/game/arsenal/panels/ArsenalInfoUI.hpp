#pragma once

#include "game/arsenal/cards/ArsenalCardHolderUI.hpp"
#include "game/core/widgets/UIBase.hpp"

namespace Ferrowind
{
class CombatCardInfoTableUI;

/// One tier of a card. A tap raises `OnTierSelected`; its object is named "Tier <number>".
class ArsenalTierButtonUI : public Component
{
public:
    void Setup(CardPtr card, bool selected);
    void Describe(Fields& fields) override;

    /// Dresses `badge` and its `label` as this button's face of `tier`.
    void ShowBadge(const Ref<Widget>& badge, const Ref<Text>& label, int tier) const;

private:
    void SelectAction();

    Ref<Text> tierText;
    Ref<Widget> tierIconImage;
    Ref<Widget> tierLockImage;
    Ref<Widget> tierActiveImage;
    Ref<Widget> tierSelectImage;
    std::vector<Color> tierColors; ///< From the base tier up.
    CardPtr cardData;
};

/// One thing that a tier asks for, with a tick once it is met.
class ArsenalRequirementUI : public Component
{
public:
    /// Card levels from 50 up are not earned, so no tier lists one as its requirement.
    static bool ListsCardLevel(int level) { return level >= 2 && level < 50; }

    void Setup(bool applies, bool met, std::string text);
    const Ref<Text>& Label() const { return label; }
    void Describe(Fields& fields) override { DODU_BIND(fields, label, tick); }

private:
    Ref<Text> label;
    Ref<Widget> tick;
};

/// All about one card, a tier at a time: what it leads to, what the tier asks for, and the way to buy or use it.
class ArsenalInfoUI : public ScreenFade1Animation
{
public:
    static constexpr auto templateAddress = "UI/_Screen/Arsenal/ArsenalInfoUI.xml";

    /// `overSwap` tells that the swap panel lies below, and can take a tier as its candidate.
    void Setup(Ref<ArsenalCardHolderUI> tile, bool overSwap);

    void Describe(Fields& fields) override;

private:
    void TierSelected(std::string itemId);
    void ShowTiers();
    void ShowDescription();
    void ShowRequirements();
    void ShowButtons();
    void ShowObstacle();
    bool OwnsPreviousTier() const { return selectedIndex == 0 || cardGroup[selectedIndex - 1]->inventory; }

    void PreviousAction() { TierSelected(cardGroup.at(selectedIndex - 1)->itemId); }
    void NextAction() { TierSelected(cardGroup.at(selectedIndex + 1)->itemId); }
    void BuyAction() { StartTask(BuyCR()); }
    void UseAction() { StartTask(UseCR()); }
    void SwapAction();
    void SelectAction();
    void OpenTierInfo();
    Routine BuyCR();
    Routine UseCR();

    Ref<ArsenalCardHolderUI> copyCardHolderUI;
    Ref<CombatCardInfoTableUI> infoRows;
    Ref<Text> nameText;
    Ref<Text> infoText;
    Ref<Text> veteranTitleText;
    Ref<Widget> tierIcon;
    Ref<Text> tierIconText;
    Ref<Widget> levelIcon;
    Ref<Text> levelIconText;
    Ref<Widget> tiersHolder;
    Ref<Widget> previousButton;
    Ref<Widget> nextButton;
    Color textPremiumColor;

    Ref<ArsenalRequirementUI> attributeRequirement;
    Ref<ArsenalRequirementUI> beltRequirement;
    Ref<ArsenalRequirementUI> usesRequirement;
    Ref<ArsenalRequirementUI> levelRequirement;
    Ref<Widget> noRequirement;
    Ref<Image> beltImage;
    Ref<Text> obstacleText;

    Ref<Button> tierUpgradeButton;
    Ref<Button> tierUseButton;
    Ref<Button> tierSelectButton;
    Ref<Button> tierReplaceButton;
    Ref<Widget> activeImage;

    Ref<ArsenalCardHolderUI> arsenalCardHolderUI;
    CardPtr openedCard;
    CardPtr cardData; ///< The tier that is shown.
    CardGroup cardGroup;
    std::vector<Ref<ArsenalTierButtonUI>> arsenalTierButtonUIs;
    std::size_t selectedIndex = 0;
    bool fromSwap = false;
};
}
