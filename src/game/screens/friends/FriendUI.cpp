/*
 * Shows the player's friends and lets them open, challenge, delete or invite one. The load at the
 * start, the timed refresh, a push and a deletion all lead to UpdateFriends, which rebuilds the
 * rows when the fetched list differs from the one kept. A row raises its friend and a position,
 * the screen opens a menu there, and the menu's events start the matching action. The kept list is
 * shared with the routine that builds the rows and with the duplicate check for invitations.
 */
#include "game/screens/friends/FriendUI.hpp"

#include "base/Strings.hpp"
#include "game/backend/PushManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/PlayerState.hpp"
#include "game/popups/Popups.hpp"
#include "game/popups/account/PopupAddFriend1Modal.hpp"
#include "game/screens/MenuTabs.hpp"
#include "game/screens/friends/PopupAvatarChallenge.hpp"
#include "game/screens/profile/ProfileRequest.hpp"
#include "game/social/FriendManager.hpp"
#include "texts/common.hpp"
#include "texts/friend.hpp"
#include "texts/profile.hpp"

namespace Ferrowind
{
namespace
{
constexpr double refreshSeconds = 60;
constexpr int maxIdLength = 20;

/// That of the name's suffix, else that of the first place of the friend's profile, else none.
std::string FriendCountry(const FriendData& data)
{
    // A code found in the name is used as it comes, while that of a location is put in lower case,
    // so "FR" gives "fr".
    if (std::string country = ContentUtil::GetCountry(data.displayName); !country.empty())
        return country;
    return data.locations.empty() ? "" : Strings::Lower(data.locations.front().countryCode);
}

void SetAvatarList(const std::string& friendId)
{
    // The id is captured by value, since the choice is made after this function has returned.
    ShowModal<PopupAvatarChallenge>()->Setup(
        friendId, [friendId](const AvatarPtr& avatar) { ChallengeFriend(friendId, avatar->characterId); });
}
}

DODU_COMPONENT(FriendRowUI);

void FriendRowUI::Describe(Fields& fields)
{
    DODU_BIND(fields, displayNameText, flagImage, levelText, portrait, popupMenuPos);
    DODU_HANDLERS(fields, PopupAction);
}

void FriendRowUI::Setup(FriendData friendData)
{
    // Use the member from here on, as the parameter has been moved from. The row keeps the friend
    // because PopupAction passes it on later.
    data = std::move(friendData);
    GetObject().SetName("Friend " + data.backendId);
    displayNameText->SetText(Literal(ContentUtil::GetPlayerDisplayName(data.displayName)));
    TextureUtil::ShowFlag(FriendCountry(data), flagImage);
    levelText->SetText(Texts::profile::profile_level_token(data.avatarLevel));
    // A friend without an avatar has no level to show, and no picture is loaded for them.
    levelText->SetActive(!data.avatarId.empty());
    if (!data.avatarId.empty())
        portrait->LoadPicture(data.avatarId);
}

DODU_COMPONENT(FriendPopupMenuUI);

void FriendPopupMenuUI::Describe(Fields& fields)
{
    DODU_HANDLERS(fields, ProfileAction, ChallengeAction, DeleteAction, CloseAction);
}

void FriendPopupMenuUI::Place(Vec2 position)
{
    Widget& menu = GetWidget();
    menu.SetCanvasPosition(position);
    // Half the spare height, which bounds Y on both sides: with a parent of 1000 and a menu of
    // 400, reach is 300, so a Y of 450 becomes 300 and one of -350 becomes -300.
    const float reach = (menu.ParentWidget()->Height() - menu.Height()) / 2;
    menu.SetY(menu.Y() > reach ? reach : std::max(menu.Y(), -reach));
}

// The event is raised first because it belongs to the menu, which CloseAction destroys.
void FriendPopupMenuUI::Choose(const Event<>& choice)
{
    choice.Raise();
    CloseAction();
}

void FriendPopupMenuUI::CloseAction()
{
    PlayEffect(Sound::PreFightCancel);
    DestroyObject();
}

DODU_COMPONENT(FriendUI);

void FriendUI::Describe(Fields& fields)
{
    ProfileTemplate::Describe(fields);
    DODU_BIND(fields, socialMenuUI, listContainer, contentContainer, friendRow, friendPopupMenu);
    DODU_HANDLERS(fields, InviteAction, CloseAction);
}

void FriendUI::OnStart()
{
    PushManager::Instance()->OnPushCallbak.Subscribe(this, &FriendUI::OnPushCallbak);
    socialMenuUI->SelectedButton(0);
    StartRoutine(ScreenCR());
}

Routine FriendUI::ScreenCR()
{
    co_await LoadFriends();
    while (true)
    {
        // The wait begins when the last update has ended, so the period is 60 seconds plus the
        // time the request takes.
        co_await Seconds(refreshSeconds);
        co_await UpdateFriends();
    }
}

Routine FriendUI::LoadFriends()
{
    // The first load shows the busy dialog; the timed and pushed updates call UpdateFriends
    // directly and run without it.
    const BusyDialog busy;
    co_await UpdateFriends();
}

Routine FriendUI::UpdateFriends()
{
    // No result leaves the present rows as they are. The comparison comes after the wait, so it
    // uses the newest kept list even when updates overlap.
    const auto list = co_await PlayerManager::GetPlayerFriends();
    if (!list)
        co_return;

    // Building the same rows again would only make the list flicker and lose its place.
    if (*list == friends)
        co_return;
    friends = *list;
    // A build still under way walks over friends by reference and must not resume on the replaced
    // contents. Nothing suspends between the assignment and this stop, so it gets no chance to.
    listBuild.Stop();
    listBuild = StartRoutine(SetFriendListCR());
}

Routine FriendUI::SetFriendListCR()
{
    contentContainer->DestroyChildren();
    for (const FriendData& data : friends)
    {
        const Ref<FriendRowUI> row = friendRow.Instantiate<FriendRowUI>(contentContainer);
        row->Setup(data);
        row->OnPopupMenu.Subscribe(this, &FriendUI::OnPopupMenu);
        // One row per frame spreads the cost of a long list.
        co_await NextFrame();
    }
}

void FriendUI::OnPushCallbak(std::string type, const Json& data)
{
    if (type != PushType::friendAdded)
        return;
    Log::Info("FRIEND ADDED : {} - UPGRADING FRIEND LIST", DumpJson(data));
    StartRoutine(UpdateFriends());
}

void FriendUI::OnPopupMenu(FriendData data, Vec2 position)
{
    PlayEffect(Sound::PreFightGenericButton);
    // Made in listContainer, not in contentContainer, whose children a refresh destroys. The
    // handlers copy the friend, whose row may be gone by the time a choice is made.
    const Ref<FriendPopupMenuUI> menu = friendPopupMenu.Instantiate<FriendPopupMenuUI>(listContainer);
    menu->Place(position);
    menu->OnProfile.Subscribe(this, [this, data] { StartTask(SetProfile(data)); });
    menu->OnChallenge.Subscribe(this, [data] { SetAvatarList(data.backendId); });
    menu->OnDelete.Subscribe(this, [this, data] { StartTask(DeleteFriend(data)); });
}

Routine FriendUI::SetProfile(FriendData data)
{
    co_await OpenProfile({.id = data.backendId,
                          .displayName = data.displayName,
                          .back = Screen::FriendScreen,
                          .country = FriendCountry(data)});
}

Routine FriendUI::DeleteFriend(FriendData data)
{
    const std::string name = Literal(ContentUtil::GetPlayerDisplayName(data.displayName));
    if (!co_await Popups::AskBeforeDeleting(Texts::friend_::delete_friend_confirmation_title_token(),
                                            Texts::friend_::delete_friend_confirmation_token(name),
                                            Texts::common::ok_token(), Texts::common::cancel_token()))
        co_return;
    const BusyDialog busy;
    if (!co_await FriendManager::DeleteFriend(data.backendId))
        co_return;
    // The list is fetched anew rather than edited here, so the rows follow what the server
    // reports.
    co_await UpdateFriends();
    Popups::ShowNews(Texts::friend_::friend_delete_token(), Texts::friend_::delete_friend_sucess_token());
}

void FriendUI::InviteAction()
{
    ShowModal<PopupAddFriend1Modal>()->Setup(maxIdLength,
                                             Guard([this](std::string id) { StartTask(Invite(std::move(id))); }));
}

Routine FriendUI::Invite(std::string id)
{
    // Tested against the kept list, which spares a request but can lag behind the server until the
    // next update.
    if (std::ranges::count(friends, id, &FriendData::backendId) > 0)
        co_return Popups::ShowNews(Texts::friend_::add_friend_home_title_token(),
                                   Texts::friend_::add_friend_already_friend_token(Literal(id)));

    EventUtil::Analytics::OnBtnClick.Raise("BtnInviteFriend");
    PlayEffect(Sound::PreFightGenericButton);
    const BusyDialog busy;
    co_await FriendManager::InviteFriend(id);
}

void FriendUI::CloseAction()
{
    EventUtil::Screen::OnSelected.Raise(Screen::HomeScreen, {});
}
}
