#pragma once

#include "records/BaseData.hpp"

namespace Ferrowind
{
struct ProductAttributeData
{
    std::string pi;  ///< Carried, not read.
    int pf = 0;      ///< Product family: the shop's and the wardrobe's filter.
    std::string pt;  ///< Product type; "Currency" marks money.
    bool ps = false; ///< Shown in the shop.
    std::string pm;  ///< Carried, not read.
    std::string gd;  ///< The gender that it fits; "3" for both.
    bool rt = false; ///< Carried, not read.
    std::string gp;  ///< Group: an avatar wears one item of each.
    std::string tn;  ///< Texture name.
    std::string ti;  ///< Tiling.
    std::string ms;  ///< Mesh suffix.
    bool rb = false; ///< Hides the belt when worn.

    JSON_FIELDS(pi, pf, pt, ps, pm, gd, rt, gp, tn, ti, ms, rb)
};

/// What a bundle grants.
struct ProductBundleData
{
    Prices currencies;
    std::vector<std::string> items;

    JSON_FIELDS(currencies, items)
};

struct ProductContentData
{
    ProductAttributeData at;
    int vs = 0; ///< Version.
    std::string id;
    std::string instance; ///< The instance id of a held item.
    Prices prices;
    std::optional<ProductBundleData> bundle;
    OrderedMap<std::string, std::string> lg; ///< Its name by lower-case language code.
    int hg = 0;                              ///< 1 when the shop highlights it.
    std::string cl;                          ///< Colour, as in HTML.
    int rt = 0;                              ///< Rotation in degrees.

    JSON_FIELDS(at, vs, id, instance, prices, bundle, lg, hg, cl, rt)
};

/// A cosmetic item's file name for each gender and body.
class FigureNames
{
public:
    /// By an avatar's `gd` and `tp`.
    std::string& For(int gender, int body) { return names.at(gender).at(body); }
    const std::string& For(int gender, int body) const { return names.at(gender).at(body); }

private:
    std::array<std::array<std::string, 3>, 2> names;
};

/// One product: a cosmetic item, pack, boost, bundle or sum of money.
struct ProductData : BaseData
{
    ProductContentData content;
    int usesIncrementedBy = 0;               ///< Uses that a purchase added.
    std::vector<std::string> bundleContents; ///< Item ids.

    JSON_FIELDS_AFTER(BaseData, content, usesIncrementedBy, bundleContents)

    // Filled by the game from the customization tables: "Mid" for the menus, "Low" for fights.
    FigureNames textureMid;
    FigureNames textureLow;
    FigureNames meshMid;
    FigureNames meshLow;
    float tilingX = 0;
    float tilingY = 0;
    float offsetX = 0;
    float offsetY = 0;
    int selector = -1; ///< The chosen variant; -1 for none.
};

using ProductPtr = std::shared_ptr<ProductData>;
using ProductList = std::vector<ProductPtr>;

/// A row of the table of skins.
struct CustomizeSkinData
{
    std::string id;
    std::string textures;
    std::string tiling;

    JSON_FIELDS(id, textures, tiling)
};

/// A row of the table of belts.
struct CustomizeBeltData : CustomizeSkinData
{
    int level = 0; ///< The avatar level whose belt this is.

    JSON_FIELDS_AFTER(CustomizeSkinData, level)
};
} // namespace Ferrowind
