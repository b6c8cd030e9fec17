#pragma once

#include "game/core/EventUtil.hpp"
#include "game/screens/customize/CustomizeUI.hpp"

namespace Ferrowind
{
/// A panel about the wardrobe's selected tile, which slides in from the right while it has something to offer.
class CustomizePanel : public Component
{
protected:
    using Tile = EventUtil::Customize::Tile;

    void OnCreate() override;
    /// Fills the panel for the newly selected tile, and tells whether it is to show.
    virtual bool Offer() = 0;

    Tile tile;

private:
    void Select(Tile selected);
};

/// The selected item's picture and name, and the button that buys it, puts it on or takes it off.
class CustomizeInfoHolderUI : public CustomizePanel
{
public:
    void Describe(Fields& fields) override;

private:
    bool Offer() override;
    void SetBuyEquipButton();
    void SelectAction() { StartTask(SelectCR(tile)); }
    void RotationAction() { StartTask(RotateCR(tile)); }
    Routine SelectCR(Tile item);
    Routine RotateCR(Tile item);

    Ref<Image> productImage;
    Ref<Text> infoText;
    Ref<Button> buyButton;
    Ref<Button> equipButton;
    Ref<Button> rotationButton;
};

/// The palette, for hair and beards. A new colour for what is worn is saved at once.
class CustomizeColorHolderUI : public CustomizePanel
{
public:
    void Describe(Fields& fields) override { DODU_BIND(fields, contentHolder, swatch); }

private:
    void OnCreate() override;
    bool Offer() override;
    void ShowColor(const Tile& item, const std::string& color);
    Routine SelectColorCR(Tile item, std::string color);

    Ref<Widget> contentHolder;
    Template swatch;
    std::vector<Ref<Toggle>> swatches; ///< In the palette's order.
};
}
