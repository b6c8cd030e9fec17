/*
 * Presents an avatar's picture, name, level and belt, skipping the parts that a template leaves
 * out. A picture is either handed over or looked up by id, and a lookup that finds none at hand
 * starts a download that ends in the same SetPicture.
 */
#include "game/player/widgets/PlayerProfileComponentUI.hpp"

#include "game/avatar/AvatarManager.hpp"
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
        avatarName->SetText(Literal(name));
    SetLevel(level);
}

void PlayerProfileComponentUI::SetLevel(const std::string& level)
{
    if (avatarLevel)
        avatarLevel->SetText(level);
    if (beltImage)
        TextureUtil::LoadBeltSprite(level, beltImage);
}

void PlayerProfileComponentUI::SetPicture(TexturePtr picture)
{
    // The placeholder and the photo swap on the same test, so exactly one of them is active.
    avatarImage->SetActive(picture == nullptr);
    avatarPhoto->SetActive(picture != nullptr);
    avatarPhoto->SetTexture(std::move(picture));
}

void PlayerProfileComponentUI::LoadPicture(std::string avatarId)
{
    // An older download has to stop first, even if the new picture is at hand, or it could later
    // replace that picture with the previous avatar's.
    download.Stop();
    const TexturePtr own = AvatarManager::Instance()->Picture(avatarId);
    SetPicture(own);
    // An empty id keeps the placeholder and starts no download.
    if (!own && !avatarId.empty())
        download = StartTask(LoadPictureCR(std::move(avatarId)));
}

Routine PlayerProfileComponentUI::LoadPictureCR(std::string avatarId)
{
    SetPicture(co_await AvatarManager::GetAvatarPictureCR(std::move(avatarId)));
}
}
