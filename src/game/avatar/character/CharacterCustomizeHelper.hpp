#pragma once

#include "engine/render/MeshRenderer.hpp"
#include "records/AvatarData.hpp"
#include "records/rules/ProductRules.hpp"

namespace Ferrowind
{
/// The dressing that both details of character share. What cannot be found or read is logged, and then skin and gi
/// fall back to their defaults while any other layer stays as it was.
class CharacterCustomizeHelper : public Component
{
public:
    void LoadSkin(const AvatarData& avatar);
    void LoadGi(const AvatarData& avatar);

    /// The product's colour; transparent black when it has none.
    static Color GetColor(const ProductData& product);

protected:
    enum class Surface
    {
        Skin,
        Gi,
        Belt
    };

    explicit CharacterCustomizeHelper(bool isMidPoly) : isMidPoly(isMidPoly) {}

    virtual std::vector<Material*> MaterialsOf(Surface surface) = 0;

    /// The belt of the avatar's level, or the one by which an opponent is told from the player.
    void WearBelt(const AvatarData& avatar, bool asOpponent);

    /// Puts the model of the avatar's item of that kind into `slot`, in place of what is there, or empties the slot
    /// when it wears none. Gives the catalogue's product when a model was put on.
    ProductPtr WearModel(const AvatarData& avatar, ProductFilter filter, const Ref<Object>& container,
                         Ref<Object>& slot);

    static ProductPtr FindInCatalogue(std::string_view itemId);

    /// A hat brings the hair that it lets show of its wearer. That hair takes the colour of the hair that `avatar`
    /// has on, or else `wearer`, and shows only when one of them has hair on: the hair is the same with a hat or
    /// without.
    static void DyeHairUnderHat(Object& hat, const AvatarData& avatar, const AvatarData& wearer);

private:
    void LoadSkinDefault(const AvatarData& avatar);
    void LoadGiDefault(const AvatarData& avatar);
    bool WearSkin(const AvatarData& avatar, std::string_view id);
    bool WearGi(const AvatarData& avatar, std::string_view itemId, std::string_view folder);
    bool Paint(Surface surface, const TexturePtr& texture, Vec2 tiling = {1, 1}, Vec2 offset = {0, 0});
    TexturePtr LoadModelTexture(const AvatarData& avatar, const ProductData& product) const;

    bool isMidPoly;
    std::optional<std::vector<CustomizeBeltData>> belts;
    std::optional<std::vector<CustomizeSkinData>> skins;
};
}
