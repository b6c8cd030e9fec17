#pragma once

#include "engine/Api.hpp"
#include "records/CardData.hpp"

namespace Ferrowind
{
class CardUI;
class CardUsesUI;

/// A card with the face that it has in fights, and whatever a page of the handbook wants to show on it. Nothing on it
/// can be tapped.
class ZirazivodCardHolderUI : public Component
{
public:
    static constexpr auto templateAddress = "UI/Zirazivod/ZirazivodCardHolderUI.xml";

    enum class CardLayoutType
    {
        Zirazivod,
        ZirazivodAffinity,
        ZirazivodUnlockCard,
        ZirazivodCombatFatigue,
        ZirazivodMenu
    };

    /// Call it once, before any of the others.
    void Setup(const CardPtr& card, CardLayoutType layoutType);

    /// A negative `lvl` keeps the card's own belt, and `None` its own attribute.
    void SetRequirement(bool lockedImgShow, int lvl, bool belt, AttributeRequirement attReq, int attValue);
    void SetUnlockInfo(std::string text, bool enabled);
    /// In the order of the face's cells.
    void SetAttributeAffinity(std::span<const Resolution> stances);
    /// An empty text hides its badge.
    void SetFatigueAndBonusInfo(const std::string& fatigue, const std::string& bonus);
    void SetupCounter(bool infinity, int max);

    void Describe(Fields& fields) override;

private:
    void ShowOwnLock(const CardData& card);
    void ShowAttribute(AttributeRequirement attribute, int value);
    void TidyRequirements();

    Ref<Widget> cardHolder;
    Ref<CardUsesUI> counterHolder;
    Ref<Widget> lockedContainer;
    Ref<Widget> lockedImg;
    Ref<Widget> lockedVeteranInfo;
    Ref<Widget> lockedAttributesContainer;
    Ref<Image> beltImage;
    Ref<Text> attribText;
    Ref<Button> unlockButton;
    Ref<Text> fatigueValue;
    Ref<Text> bonusValue;
    Ref<Widget> cardMenu;
    Ref<CardUI> cardUI;
};
}
