#pragma once

#include "game/core/widgets/UIBase.hpp"
#include "game/player/widgets/PlayerProfileComponentUI.hpp"
#include "records/FriendData.hpp"
#include "records/JsonFwd.hpp"

namespace Ferrowind
{
class SocialMenuUI;

/// One friend in the list.
class FriendRowUI : public Component
{
public:
    void Setup(FriendData friendData);

    /// The friend, and the place on the canvas at which their menu opens.
    Event<FriendData, Vec2> OnPopupMenu;

    void Describe(Fields& fields) override;

private:
    void PopupAction() { OnPopupMenu.Raise(data, popupMenuPos->CanvasPosition()); }

    Ref<Text> displayNameText;
    Ref<Image> flagImage;
    Ref<Text> levelText;
    Ref<PlayerProfileComponentUI> portrait; ///< The picture of their current avatar.
    Ref<Widget> popupMenuPos;
    FriendData data;
};

/// What can be done with one friend. It closes with the first choice, or a tap beside it.
class FriendPopupMenuUI : public Component
{
public:
    /// Centres it on that place of the canvas, but within the height of its parent.
    void Place(Vec2 position);

    Event<> OnProfile;
    Event<> OnChallenge;
    Event<> OnDelete;

    void Describe(Fields& fields) override;

private:
    void ProfileAction() { Choose(OnProfile); }
    void ChallengeAction() { Choose(OnChallenge); }
    void DeleteAction() { Choose(OnDelete); }
    void Choose(const Event<>& choice);
    void CloseAction();
};

/// The list of friends, which keeps itself up to date, and the invitation of new ones.
class FriendUI : public ProfileTemplate
{
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override;
    Routine ScreenCR();
    Routine LoadFriends();
    Routine UpdateFriends();
    Routine SetFriendListCR();
    void OnPushCallbak(std::string type, const Json& data);

    void OnPopupMenu(FriendData data, Vec2 position);
    Routine SetProfile(FriendData data);
    Routine DeleteFriend(FriendData data);
    void InviteAction();
    Routine Invite(std::string id);
    void CloseAction();

    Ref<SocialMenuUI> socialMenuUI;
    Ref<Widget> listContainer;
    Ref<Widget> contentContainer;
    Template friendRow;
    Template friendPopupMenu;

    std::vector<FriendData> friends;
    RoutineHandle listBuild;
};
}
