#pragma once

#include "game/avatar/character/CharacterCustomizeHelper.hpp"

namespace Ferrowind
{
class CharacterMPHelper;

/// Dresses the character of the menus, and decides which layers show: jacket or top, the belt, hair or hat.
class CharacterMPCustomizeHelper : public CharacterCustomizeHelper
{
public:
    CharacterMPCustomizeHelper() : CharacterCustomizeHelper(true) {}

    void Initialize(CharacterMPHelper& character, AvatarPtr avatar);

    void LoadAll(const AvatarData& avatar);
    void LoadBelt(const AvatarData& avatar);
    void LoadUpperBody(const AvatarData& avatar);
    void LoadHair(const AvatarData& avatar);
    void LoadBeard(const AvatarData& avatar);
    void LoadEarrings(const AvatarData& avatar);
    void LoadGlasses(const AvatarData& avatar);
    void LoadHeadPhone(const AvatarData& avatar);
    void LoadMask(const AvatarData& avatar);
    void LoadHat(const AvatarData& avatar);

    /// With `force`, these two go by the avatar alone and pay no heed to the wardrobe.
    void UpdateGiEnable(bool force);
    void UpdateHairEnable(bool force);

    /// The category that is open in the wardrobe, and the product whose tile is selected there.
    std::optional<ProductFilter> chosenFilter;
    ProductPtr selectedProduct;

private:
    // It follows the wardrobe: a selected item is tried on at once, and comes off again unless it is worn by then.
    void OnCreate() override;
    void ChooseFilter(ProductFilter filter);
    void TryOn(const ProductPtr& product);
    void Revert();
    /// Loads the product's layer from that avatar.
    void UpdateAvatarCustomize(const AvatarData& avatar, const ProductData& product);
    void UpdateColor(const std::string& color);
    void UpdateRotation(int degrees);
    void OnAvatarInventoryUpdate(bool equip, std::string itemId);
    void CloseWardrobe();
    void UploadPicture();

    std::vector<Material*> MaterialsOf(Surface surface) override;
    ProductPtr WearOnHead(const AvatarData& avatar, ProductFilter filter, Ref<Object>& slot);
    bool WearsSomethingOverTheBelt() const;
    static Vec3 GetRotation(const ProductData& product);

    Ref<CharacterMPHelper> characterMPHelper;
    AvatarPtr currentAvatar;
    bool updated = false; ///< A layer has changed since the wardrobe was first opened.

    Ref<Object> upperBodyGO;
    Ref<Object> hairGO;
    Ref<Object> beardGO;
    Ref<Object> earringsGO;
    Ref<Object> glassesGO;
    Ref<Object> masksGO;
    Ref<Object> headphoneGO;
    Ref<Object> hatGO;
};
}
