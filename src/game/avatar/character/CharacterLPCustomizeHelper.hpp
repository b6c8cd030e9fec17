#pragma once

#include "game/avatar/character/CharacterCustomizeHelper.hpp"

namespace Ferrowind
{
class CharacterLPHelper;

/// Dresses the character of a fight, who always wears a gi and nothing on the head but hair.
class CharacterLPCustomizeHelper : public CharacterCustomizeHelper
{
public:
    explicit CharacterLPCustomizeHelper(CharacterLPHelper& character);

    /// Whoever is not `local` wears the coral belt.
    void LoadBelt(const AvatarData& avatar, bool local);
    void LoadHair(const AvatarData& avatar);
    void LoadBeard(const AvatarData& avatar);

private:
    std::vector<Material*> MaterialsOf(Surface surface) override;

    Ref<CharacterLPHelper> characterLPHelper;
    Ref<Object> hair;
    Ref<Object> beard;
};
}
