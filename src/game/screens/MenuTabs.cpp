/*
 * Turns taps on the tab bars into OnSelected events that name the screen to show. Most tabs go
 * through Open with no request data, while the profile tab builds a request of its own.
 */
#include "game/screens/MenuTabs.hpp"

#include "game/avatar/AvatarManager.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/screens/profile/ProfileRequest.hpp"

namespace Ferrowind
{
DODU_COMPONENT(SettingMenuUI);
DODU_COMPONENT(SocialMenuUI);

void MenuTabsUI::Open(Screen screen, const std::string& analyticsClick)
{
    // An empty name means that no click is reported, which is what the social tabs rely on by
    // leaving the argument out.
    if (!analyticsClick.empty())
        EventUtil::Analytics::OnBtnClick.Raise(analyticsClick);
    EventUtil::Screen::OnSelected.Raise(screen, {});
}

void SettingMenuUI::Describe(Fields& fields)
{
    MenuTabsUI::Describe(fields);
    DODU_HANDLERS(fields, SettingAction, OldCombatAction, ProfileAction);
}

void SettingMenuUI::ProfileAction()
{
    // The profile screen needs to know whom to show, so this bypasses Open, which passes an empty
    // request. The back field names the settings screen as the way back.
    const ProfileRequest request{.id = AuthManager::Instance()->BackendId(),
                                 .displayName = AuthManager::Instance()->PlayerName(),
                                 .avatarId = AvatarManager::Instance()->CurrentAvatar()->characterId,
                                 .avatars = AvatarManager::Instance()->Avatars(),
                                 .back = Screen::SettingScreen,
                                 .country = PlayerManager::Instance()->Country()};
    EventUtil::Screen::OnSelected.Raise(Screen::ProfileScreen, request);
}

void SocialMenuUI::Describe(Fields& fields)
{
    MenuTabsUI::Describe(fields);
    DODU_HANDLERS(fields, FriendAction, EmoteAction, ETextAction, SocialMediaTextAction);
}
}
