#include "game/avatar/character/CharacterMPHelper.hpp"

#include "game/avatar/AvatarManager.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/avatar/character/CharacterMPCustomizeHelper.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/util/Geometry.hpp"

namespace Ferrowind
{
DODU_COMPONENT(CharacterMPHelper);

namespace
{
constexpr float DegreesPerAxisUnit = -5;
constexpr float MostDegreesPerFrame = 15;
}

void CharacterMPHelper::Describe(Fields& fields)
{
    CharacterBaseHelper::Describe(fields);
    DODU_BIND(fields, upperBodyContainer, bodyRenderer, beltRenderer, beltPointRenderer, giRenderer, pantsRenderer);
}

Routine CharacterMPHelper::Setup(bool isLocal, AvatarPtr avatar)
{
    local = isLocal;
    avatarData = std::move(avatar);
    if (!characterMPCustomizeHelper)
        characterMPCustomizeHelper = GetObject().AddComponent<CharacterMPCustomizeHelper>();
    characterMPCustomizeHelper->Initialize(*this, avatarData);
    co_await SetCustomize();
    picture = AvatarUtil::GetSnapShotAvatar(head);
}

Routine CharacterMPHelper::SetCustomize()
{
    characterMPCustomizeHelper->LoadAll(*avatarData);
    if (!avatarData->characterId.empty() && AvatarManager::Instance()->CurrentAvatar())
        co_await SetPictureServer(avatarData->characterId);
}

Routine CharacterMPHelper::SetPictureServer(std::string avatarId)
{
    co_await NextFrame();
    Future<bool> uploaded;
    AvatarManager::Instance()->UploadAvatarPicture(AvatarUtil::GetSnapShotAvatar(head), avatarId,
                                                   uploaded.Resolver(true));
    co_await uploaded;
}

void CharacterMPHelper::OnUpdate()
{
    CharacterBaseHelper::OnUpdate();
    UpdatePress();
    UpdateTurn();
}

void CharacterMPHelper::UpdatePress()
{
    if (Input::WasPressed() && ScreenUtil::PointerOverUIName("CharacterInteraction"))
    {
        pressed = true;
        rotate = false;
        point = Input::PointerPosition();
    }
    // A quick tap can begin and end in one frame.
    if (Input::WasReleased() && !Input::IsDown())
    {
        const bool isClick = pressed && !rotate;
        pressed = false;
        rotate = false;
        if (isClick)
            EventUtil::Avatar::OnClickAvatar.Raise();
    }
}

void CharacterMPHelper::UpdateTurn()
{
    rotate = pressed && (rotate || glm::distance(point, Input::PointerPosition()) >= TurnFromDistance);
    if (rotate)
        EventUtil::Avatar::OnRotateAvatar.Raise(Turn());
}

float CharacterMPHelper::Turn()
{
    return std::clamp(Input::HorizontalAxis() * DegreesPerAxisUnit, -MostDegreesPerFrame, MostDegreesPerFrame);
}
}
