#include "game/scenes/FighterPortrait.hpp"

#include "engine/render/Camera.hpp"
#include "engine/ui/Ui.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/avatar/character/CharacterMPHelper.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/entities/MatchManagerEntity.hpp"
#include "game/player/widgets/PlayerHeader.hpp"

namespace Ferrowind
{
namespace
{
/// How far in front of the stage's camera the fighters stand. The camera is set so that a fighter on the floor at this
/// distance is seen whole, from the feet to below the cards at the top corners.
constexpr float standingDepth = 3.8f;
/// Half the width, in canvas units, that the panels in the middle of the stage keep free of fighters.
constexpr float middleHalfWidth = 470;
constexpr float facingDegrees = 120;
}

Routine PresentFighter(bool local, Ref<Object> avatarContainer, Ref<PlayerProfileLobbyUI> profile)
{
    // A copy, since the entity is replaced when the computer stands in.
    const MatchManagerModel side = MatchManager::Instance()->Entity(local)->model;
    const Ref<CharacterMPHelper> character = co_await ContentUtil::LoadCharacterMPModel(side.at, avatarContainer);
    co_await character->Setup(local, side.at);

    // Each stands in the middle of the room between the panels and its edge of the screen, whatever its width.
    const float sign = local ? -1 : 1;
    const Vec2 screen = Display::Size();
    const float across = (middleHalfWidth + screen.x / 2) / 2;
    // A taller window shows more of the stage above and below, so they step nearer to use it.
    const float depth = standingDepth * Ui::SmallestCanvas.y / screen.y;
    const Vec3 spot = Camera::Main()->ScreenToWorld({screen.x / 2 + sign * across, screen.y / 2}, depth);
    character->GetObject().SetPosition({spot.x, 0, spot.z});
    character->GetObject().SetLocalEuler({0, -sign * facingDegrees, 0});

    if (!local && !MatchManager::Instance()->IsOnline())
        co_await character->SetPictureServer(side.at->characterId);
    profile->SetProperties(AvatarUtil::AvatarName(*side.at), std::to_string(side.at->content.lv), side.nickName,
                           std::to_string(side.rp), side.ct, character->Picture());
}
}
