#pragma once

#include "game/arsenal/cards/ArsenalCards.hpp"

namespace Ferrowind
{
class CardUI;
class CardUsesUI;

/// One card of the arsenal, with what can be done with it and what stands in the way. It has a face only while it is
/// near the screen, which keeps long lists cheap. Its buttons raise the events of `EventUtil::Arsenal`.
class ArsenalCardHolderUI : public Component
{
public:
    /// Where the tile stands, which decides what it shows beside the face.
    enum class CardLayoutType
    {
        Arsenal,
        ArsenalInfo,
        ArsenalSwap,
        ArsenalSwapList
    };

    /// A blank tile, 300 by 420 units, whose experience bar and buttons hang below it.
    static Ref<ArsenalCardHolderUI> Create(const Ref<Object>& parent);

    /// With `stance` it marks a card that is in the hand. Its button is named "Card <item id>".
    void Setup(std::string itemId, CardLayoutType layout, bool stance = false);
    /// Shows the card as it is now.
    void Refresh();

    const std::string& Id() const { return id; }
    const CardPtr& Card();

    const Ref<Widget>& CardHolder() const { return cardHolder; }
    const Ref<Button>& UnlockButton() const { return unlockButton; }
    void Highlight(bool on) { selectImage->SetActive(on); }
    void DisableSelectAction() { selectButton->SetTouchable(false); }

    void Describe(Fields& fields) override;

private:
    void OnLateUpdate() override;
    void SetCard();
    void DestroyCard();
    void ShowLock(bool unlockable);
    void ShowButtons(bool unlockable);
    void ShowExperience();
    void ShowUses();

    void SelectAction();
    void UpdateCardLevelAction();
    void BuyCardAction();

    Ref<Widget> content;
    Ref<Widget> cardHolder;
    Ref<Widget> selectImage;
    Ref<Button> selectButton;
    Ref<CardUsesUI> uses;
    Ref<ArsenalBadgesUI> badges;
    Ref<Widget> stanceImage;
    Ref<Widget> fixFrameImage;

    Ref<Widget> lockedContainer;
    Ref<Widget> lockedImg;
    Ref<Widget> lockedVeteranInfo;
    Ref<Widget> lockedAttributesContainer;
    Ref<Image> beltImage;
    Ref<Text> attribText;

    Ref<Widget> experience;
    Ref<Gauge> progressBarImage;
    Ref<Text> maxLevelText;
    Ref<Button> upgradeButton;
    Ref<Button> unlockButton;
    Ref<Button> buyButton;

    std::string id;
    CardLayoutType layoutType{};
    bool marksHand = false;
    CardPtr cardToUse;
    Ref<CardUI> cardUI;
};
}
