#pragma once

#include "game/core/widgets/UIBase.hpp"
#include "records/rules/ProductRules.hpp"

namespace Ferrowind
{
/// One tab of the shop.
class ShopFilterButtonUI : public Component
{
public:
    void Setup(ProductFilter value, const std::string& label);
    void Describe(Fields& fields) override;

private:
    void SelectAction();

    Ref<Toggle> btn;
    ProductFilter filter{};
};

/// One product with its price.
class ShopProductButtonUI : public Component
{
public:
    void Setup(ProductPtr product);
    void Describe(Fields& fields) override;

protected:
    virtual std::string PictureSuffix() const { return {}; }

private:
    void SelectAction();

    Ref<Text> quantityText;
    Ref<Image> iconImage;
    Ref<Text> valueText;
    ProductPtr productData;
};

/// The same among the highlights, where a product may have a picture of its own in each language.
class ShopHighlightProductButtonUI : public ShopProductButtonUI
{
    std::string PictureSuffix() const override;
};

/// The shop. Its parameter is the `ProductFilter` to open with.
class ShopUI : public ProfileTemplate
{
public:
    void SetParameter(const Value& parameter) override;
    void Describe(Fields& fields) override;

private:
    void SetFilters();
    void OnSelectedFilter(ProductFilter filter);
    void SetHighlights();
    Routine OnSelectedProduct(ProductPtr product);
    void CloseAction();

    Ref<Widget> filterHolder;
    Ref<Widget> producHighlighttHolder;
    Ref<ScrollView> productHolderContent;
    std::vector<Ref<Widget>> productHolder; ///< The rows, which get the products in turn.
    Template filterButton;
    Template productButton;
    Template highlightButton;
};
}
