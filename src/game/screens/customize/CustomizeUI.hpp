#pragma once

#include "game/core/widgets/UIBase.hpp"
#include "records/rules/ProductRules.hpp"

// The wardrobe's frame, its categories and its tiles. They, the panels and the character talk through
// `EventUtil::Customize`.

namespace Ferrowind
{
/// The button of one category.
class CustomizeFilterUI : public Component
{
public:
    ProductFilter Filter() const { return filter; }
    void SelectAction();
    void Describe(Fields& fields) override;

private:
    ProductFilter filter = ProductFilter::GI;
};

/// The row of categories; it starts on the first.
class CustomizeFilterHolderUI : public Component
{
public:
    void Describe(Fields& fields) override { DODU_BIND(fields, customizeFilterUIs); }

private:
    void OnStart() override;

    std::vector<Ref<CustomizeFilterUI>> customizeFilterUIs;
};

/// The tile of one item. It holds its picture only while it is near the screen.
class CustomizeProductPictureHolderUI : public Component
{
public:
    void Setup(ProductPtr product);

    const ProductPtr& GetProductData() const { return productData; }
    bool IsMine() const;
    /// The current avatar's own record of it; null unless it is worn.
    ProductPtr WornCopy() const;
    /// Null when there is none.
    TexturePtr LoadPicture() const;

    /// Selects it, or lets go of it when it is selected.
    void SelectAction();
    void SetMineAction();

    void Describe(Fields& fields) override;

    /// How it is tried on, and will be worn. The colour is one of the palette's, or empty.
    std::string color;
    int rotation = 0;

private:
    void OnCreate() override;
    void OnLateUpdate() override;

    Ref<Image> pictureImage;
    Ref<Widget> selectImage;
    Ref<Widget> mineImage;
    Ref<Text> valueText;
    Color equipedColor;
    Color unequipedColor;
    Color equipedTextColor;
    Color unequipedTextColor;
    ProductPtr productData;
    bool visible = false;
};

/// The wardrobe screen. It lists the items of the chosen category that fit the current avatar.
class CustomizeUI : public ProfileTemplate
{
public:
    void Hide(Action completeCallback = {}) override;
    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnStart() override;

    void FilterAction(std::string ownership);
    void CloseAction();
    void OnFilterSelected(Ref<CustomizeFilterUI> button);
    ProductList Products() const;

    Ref<Text> listFilterText;
    Ref<ScrollView> contentScrollView;
    Ref<Widget> contentHolder;
    Ref<Widget> emptyText;
    Template tile;
    Ref<CustomizeFilterUI> customizeFilterUI;
    std::string filter = "all"; ///< Or "owned", or "notowned".
};
}
