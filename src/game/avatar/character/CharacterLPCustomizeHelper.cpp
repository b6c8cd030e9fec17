/*
 * Puts belt, hair and beard on a fighter and tells the shared dressing code which materials make
 * up each surface. Hair and beard hang from the same head container but have a slot each, so
 * changing one leaves the other alone.
 */
#include "game/avatar/character/CharacterLPCustomizeHelper.hpp"

#include "base/Strings.hpp"
#include "game/avatar/character/CharacterLPHelper.hpp"

namespace Ferrowind
{
CharacterLPCustomizeHelper::CharacterLPCustomizeHelper(CharacterLPHelper& character)
    : CharacterCustomizeHelper(false), characterLPHelper(character)
{
}

void CharacterLPCustomizeHelper::LoadBelt(const AvatarData& avatar, bool local)
{
    WearBelt(avatar, !local);
}

void CharacterLPCustomizeHelper::LoadHair(const AvatarData& avatar)
{
    WearModel(avatar, ProductFilter::HAIR, characterLPHelper->HeadContainer(), hair);
}

void CharacterLPCustomizeHelper::LoadBeard(const AvatarData& avatar)
{
    WearModel(avatar, ProductFilter::BEARD, characterLPHelper->HeadContainer(), beard);
}

std::vector<Material*> CharacterLPCustomizeHelper::MaterialsOf(Surface surface)
{
    // A surface is known by a word in its material's name, whatever the case: "Kimono_01" belongs
    // to the gi. Several materials may match, and all of them are painted.
    const char* word = surface == Surface::Skin ? "body" : surface == Surface::Gi ? "kimono" : "belt";
    std::vector<Material*> materials;
    for (Material& material : characterLPHelper->AvatarRenderer()->Materials())
        if (Strings::Contains(Strings::Lower(material.name), word))
            materials.push_back(&material);
    return materials;
}
}
