// The part of CharacterMPCustomizeHelper that makes its character the wardrobe's fitting room.

#include "game/avatar/CustomizeUtil.hpp"
#include "game/avatar/character/CharacterMPCustomizeHelper.hpp"
#include "game/avatar/character/CharacterMPHelper.hpp"
#include "game/core/EventUtil.hpp"
#include "game/screens/customize/CustomizeUI.hpp"

namespace Ferrowind
{
void CharacterMPCustomizeHelper::OnCreate()
{
    using namespace EventUtil::Customize;
    using Self = CharacterMPCustomizeHelper;
    OnFilterSelected.Subscribe(this, [this](const Ref<CustomizeFilterUI>& button) { ChooseFilter(button->Filter()); });
    OnItemSelected.Subscribe(this, [this](const Tile& tile) { TryOn(tile->GetProductData()); });
    OnItemUnselected.Subscribe(this, [this] { Revert(); });
    OnColorSelected.Subscribe(this, [this](const Tile&, const std::string& color) { UpdateColor(color); });
    OnRotationSelected.Subscribe(this, [this](const Tile&, int degrees) { UpdateRotation(degrees); });
    OnCloseSelected.Subscribe(this, &Self::CloseWardrobe);
    EventUtil::Avatar::OnAvatarInventoryUpdate.Subscribe(this, &Self::OnAvatarInventoryUpdate);
    EventUtil::Avatar::OnGIUpdate.Subscribe(this, [this] {
        UpdateGiEnable(false);
        UploadPicture();
    });
}

void CharacterMPCustomizeHelper::ChooseFilter(ProductFilter filter)
{
    chosenFilter = filter;
    Revert();
    EventUtil::Avatar::OnZoomAvatar.Raise(filter);
}

void CharacterMPCustomizeHelper::TryOn(const ProductPtr& product)
{
    selectedProduct = product;
    AvatarData fitting = *currentAvatar;
    fitting.content.iv = {product};
    UpdateAvatarCustomize(fitting, *product);
}

void CharacterMPCustomizeHelper::Revert()
{
    if (const ProductPtr product = std::exchange(selectedProduct, nullptr))
        UpdateAvatarCustomize(*currentAvatar, *product);
    UpdateGiEnable(false);
    UpdateHairEnable(false);
}

void CharacterMPCustomizeHelper::UpdateAvatarCustomize(const AvatarData& avatar, const ProductData& product)
{
    using Self = CharacterMPCustomizeHelper;
    using enum ProductFilter;
    constexpr std::pair<ProductFilter, void (Self::*)(const AvatarData&)> Loaders[] = {
        {GI, &Self::LoadGi},      {HAIR, &Self::LoadHair},       {UPPER_BODY, &Self::LoadUpperBody},
        {MASKS, &Self::LoadMask}, {BEARD, &Self::LoadBeard},     {HEAD_PHONES, &Self::LoadHeadPhone},
        {HATS, &Self::LoadHat},   {GLASSES, &Self::LoadGlasses}, {EARRINGS, &Self::LoadEarrings}};
    for (const auto& [filter, load] : Loaders)
        if (filter == ProductUtil::GetFilter(product))
            (this->*load)(avatar);
    updated = true;
    UpdateGiEnable(false);
}

void CharacterMPCustomizeHelper::UpdateColor(const std::string& color)
{
    if (!selectedProduct)
        return;
    const ProductFilter filter = ProductUtil::GetFilter(*selectedProduct);
    const Ref<Object> model = filter == ProductFilter::HAIR    ? hairGO
                              : filter == ProductFilter::BEARD ? beardGO
                                                               : nullptr;
    if (model)
        model->GetComponentInChildren<MeshRenderer>()->GetMaterial().color =
            Color::Parse(color).value_or(Color::Clear());
}

void CharacterMPCustomizeHelper::UpdateRotation(int degrees)
{
    if (hatGO && selectedProduct && ProductUtil::GetFilter(*selectedProduct) == ProductFilter::HATS)
        hatGO->SetLocalEuler({0, degrees, 0});
}

void CharacterMPCustomizeHelper::OnAvatarInventoryUpdate(bool, std::string itemId)
{
    const ProductPtr product = CustomizeUtil::IsMine(itemId) ? FindInCatalogue(itemId) : nullptr;
    if (product)
        UpdateAvatarCustomize(*currentAvatar, *product);
    else
        UpdateGiEnable(false);
}

// What was only tried on is off before the picture is taken.
void CharacterMPCustomizeHelper::CloseWardrobe()
{
    chosenFilter.reset();
    Revert();
    // Once the look has changed, each close takes a new picture.
    if (updated)
        UploadPicture();
}

void CharacterMPCustomizeHelper::UploadPicture()
{
    if (!currentAvatar->characterId.empty())
        StartTask(characterMPHelper->SetPictureServer(currentAvatar->characterId));
}
}
