#include "game/avatar/character/CharacterMPCustomizeHelper.hpp"

#include "game/avatar/character/CharacterMPHelper.hpp"

namespace Ferrowind
{
void CharacterMPCustomizeHelper::Initialize(CharacterMPHelper& character, AvatarPtr avatar)
{
    characterMPHelper = character;
    currentAvatar = std::move(avatar);
    UpdateGiEnable(true);
    UpdateHairEnable(true);
}

void CharacterMPCustomizeHelper::LoadAll(const AvatarData& avatar)
{
    LoadSkin(avatar);
    LoadBelt(avatar);
    LoadGi(avatar);
    LoadUpperBody(avatar);
    LoadHair(avatar);
    LoadBeard(avatar);
    LoadEarrings(avatar);
    LoadGlasses(avatar);
    LoadHeadPhone(avatar);
    LoadMask(avatar);
    LoadHat(avatar);
}

void CharacterMPCustomizeHelper::LoadBelt(const AvatarData& avatar)
{
    WearBelt(avatar, false);
}

void CharacterMPCustomizeHelper::LoadUpperBody(const AvatarData& avatar)
{
    WearModel(avatar, ProductFilter::UPPER_BODY, characterMPHelper->UpperBodyContainer(), upperBodyGO);
}

void CharacterMPCustomizeHelper::LoadHair(const AvatarData& avatar)
{
    WearOnHead(avatar, ProductFilter::HAIR, hairGO);
    UpdateHairEnable(false);
}

void CharacterMPCustomizeHelper::LoadBeard(const AvatarData& avatar)
{
    WearOnHead(avatar, ProductFilter::BEARD, beardGO);
}

void CharacterMPCustomizeHelper::LoadEarrings(const AvatarData& avatar)
{
    WearOnHead(avatar, ProductFilter::EARRINGS, earringsGO);
}

void CharacterMPCustomizeHelper::LoadGlasses(const AvatarData& avatar)
{
    WearOnHead(avatar, ProductFilter::GLASSES, glassesGO);
}

void CharacterMPCustomizeHelper::LoadHeadPhone(const AvatarData& avatar)
{
    WearOnHead(avatar, ProductFilter::HEAD_PHONES, headphoneGO);
}

void CharacterMPCustomizeHelper::LoadMask(const AvatarData& avatar)
{
    WearOnHead(avatar, ProductFilter::MASKS, masksGO);
}

void CharacterMPCustomizeHelper::LoadHat(const AvatarData& avatar)
{
    if (const ProductPtr hat = WearOnHead(avatar, ProductFilter::HATS, hatGO))
    {
        hatGO->SetLocalEuler(GetRotation(*hat));
        DyeHairUnderHat(*hatGO, avatar, *currentAvatar);
    }
    UpdateHairEnable(false);
}

ProductPtr CharacterMPCustomizeHelper::WearOnHead(const AvatarData& avatar, ProductFilter filter, Ref<Object>& slot)
{
    return WearModel(avatar, filter, characterMPHelper->HeadContainer(), slot);
}

Vec3 CharacterMPCustomizeHelper::GetRotation(const ProductData& product)
{
    return {0, product.content.rt, 0};
}

void CharacterMPCustomizeHelper::UpdateGiEnable(bool force)
{
    bool giEnable = currentAvatar->content.gi;
    if (!force && (chosenFilter == ProductFilter::GI || chosenFilter == ProductFilter::UPPER_BODY))
        giEnable = chosenFilter == ProductFilter::GI;
    characterMPHelper->GiRenderer()->SetActive(giEnable);
    characterMPHelper->UpperBodyContainer()->SetActive(!giEnable);

    const bool hidesBelt =
        !force && selectedProduct ? selectedProduct->content.at.rb : !giEnable && WearsSomethingOverTheBelt();
    characterMPHelper->BeltRenderer()->SetActive(!hidesBelt);
    characterMPHelper->BeltPointRenderer()->SetActive(!hidesBelt);
}

bool CharacterMPCustomizeHelper::WearsSomethingOverTheBelt() const
{
    return std::ranges::any_of(currentAvatar->content.iv, [](const ProductPtr& worn) {
        const ProductPtr product = FindInCatalogue(worn->itemId);
        return product && product->content.at.rb;
    });
}

void CharacterMPCustomizeHelper::UpdateHairEnable(bool force)
{
    const bool hairEnable = !hatGO || (!force && hairGO && chosenFilter == ProductFilter::HAIR);
    if (hairGO)
        hairGO->SetActive(hairEnable);
    if (hatGO)
        hatGO->SetActive(!hairEnable);
}

std::vector<Material*> CharacterMPCustomizeHelper::MaterialsOf(Surface surface)
{
    std::vector<Ref<MeshRenderer>> renderers = characterMPHelper->BodyRenderer();
    if (surface == Surface::Gi)
        renderers = {characterMPHelper->GiRenderer(), characterMPHelper->PantsRenderer()};
    if (surface == Surface::Belt)
        renderers = {characterMPHelper->BeltRenderer(), characterMPHelper->BeltPointRenderer()};
    std::vector<Material*> materials;
    materials.reserve(renderers.size());
    for (const Ref<MeshRenderer>& renderer : renderers)
        materials.push_back(&renderer->GetMaterial());
    return materials;
}
}
