#include "game/scenes/FighterPortrait.hpp"

#include "engine/render/Camera.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/avatar/character/CharacterMPHelper.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/core/util/Geometry.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/entities/MatchManagerEntity.hpp"
#include "game/player/widgets/PlayerHeader.hpp"

namespace Ferrowind
{
Routine PresentFighter(bool local, Ref<Object> avatarContainer, Ref<PlayerProfileLobbyUI> profile)
{
    // A copy, since the entity is replaced when the computer stands in.
    const MatchManagerModel side = MatchManager::Instance()->Entity(local)->model;
    const Ref<CharacterMPHelper> character = co_await ContentUtil::LoadCharacterMPModel(side.at, avatarContainer);
    co_await character->Setup(local, side.at);

    const float sign = local ? 1 : -1;
    const Vec2 screen = Display::Size();
    const Vec2 place = ScreenUtil::GetSpacePositionScreen(
        {-sign * screen.x / 2.7f, -1.8f * screen.y / 3, Camera::Main()->GetObject().Position().z});
    character->GetObject().SetPosition(Vec3(place, 0));
    character->GetObject().SetLocalEuler({0, sign * 120, 0});

    if (!local && !MatchManager::Instance()->IsOnline())
        co_await character->SetPictureServer(side.at->characterId);
    profile->SetProperties(AvatarUtil::AvatarName(*side.at), std::to_string(side.at->content.lv), side.nickName,
                           std::to_string(side.rp), side.ct, character->Picture());
}
}
