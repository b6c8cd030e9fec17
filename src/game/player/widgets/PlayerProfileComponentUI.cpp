#include "game/player/widgets/PlayerProfileComponentUI.hpp"

#include "game/core/content/TextureUtil.hpp"

namespace Ferrowind
{
DODU_COMPONENT(PlayerProfileComponentUI);

void PlayerProfileComponentUI::Describe(Fields& fields)
{
    DODU_BIND(fields, avatarImage, avatarPhoto);
    DODU_BIND_OPTIONAL(fields, beltImage, avatarLevel, avatarName);
}

void PlayerProfileComponentUI::SetProperties(std::string name, const std::string& level)
{
    if (avatarName)
        avatarName->SetText(std::move(name));
    if (avatarLevel)
        avatarLevel->SetText(level);
    if (beltImage)
        TextureUtil::LoadBeltSprite(level, beltImage);
}

void PlayerProfileComponentUI::SetPicture(TexturePtr picture)
{
    avatarImage->SetActive(picture == nullptr);
    avatarPhoto->SetActive(picture != nullptr);
    avatarPhoto->SetTexture(std::move(picture));
}
}
