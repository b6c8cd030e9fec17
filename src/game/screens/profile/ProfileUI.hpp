#pragma once

#include "engine/render/Camera.hpp"
#include "game/core/widgets/UIBase.hpp"
#include "game/screens/profile/ProfileRequest.hpp"
#include "records/RankData.hpp"

namespace Ferrowind
{
class BadgeUI;
class CharacterMPHelper;
class Chart0UI;

/// A picture of one avatar's model, which a drag turns. The model stands on a stage far from the scene's camera.
class AvatarTurntableUI : public Component, public DragListener
{
public:
    /// Takes the place of the avatar shown before. A model that cannot be loaded leaves the picture empty.
    Routine Load(AvatarPtr avatarData);
    const Ref<CharacterMPHelper>& Model() const { return avatar; }

    void Describe(Fields& fields) override;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDrag(const Touch& touch) override;
    void OnDragEnd(const Touch&) override { rotate = false; }

    Ref<Object> stage;
    Ref<Camera> avatarCamera;
    Ref<Image> avatarPicture;
    Ref<CharacterMPHelper> avatar;
    bool rotate = false;
};

/// One player as others see them: name, flag and badges, and each avatar with its season. Its argument is a
/// `ProfileRequest`.
class ProfileUI : public ProfileTemplate
{
public:
    void SetParameter(const Value& parameter) override;
    void Describe(Fields& fields) override;

private:
    void OnStart() override { StartTask(OpenCR()); }
    Routine OpenCR();
    void SetProperties();
    Routine CheckChallengeBtn();
    Routine SetContent();
    void ShowAvatarTexts();
    void ShowAvatarChoice();
    Routine SetRank(bool now);
    void ShowStatistics(const std::optional<RankAvatarData>& row);
    const AvatarPtr& ShownAvatar() const { return request.avatars.at(avatarIndex); }

    void CopyIDAction() { Application::CopyToClipboard(request.id); }
    void PreviousAvatarAction() { Browse(-1); }
    void NextAvatarAction() { Browse(1); }
    void Browse(int step);
    void CurrentSeasonAction() { StartTask(SetRank(true)); }
    void PreviousSeasonAction() { StartTask(SetRank(false)); }
    void AddFriend() { StartTask(AddFriendCR()); }
    Routine AddFriendCR();
    void ChallengeAvatar();
    void CloseAction();

    Ref<Text> idText;
    Ref<Text> titleText;
    Ref<Image> userFlag;
    Ref<Widget> challengeBtn;
    Ref<Widget> addFriendBtn;
    Ref<BadgeUI> badgeUI;

    Ref<AvatarTurntableUI> turntable;
    Ref<Text> avatarNameText;
    Ref<Text> avatarLevelText;
    Ref<Text> avatarXPText;
    Ref<Image> avatarBeltImage;
    Ref<Widget> previousAvatarGroup;
    Ref<Widget> nextAvatarGroup;
    std::vector<Ref<Widget>> avatarImages; ///< A dot for each slot.
    Color activeColor;
    Color deactiveColor;
    Color invalidColor;

    Ref<Text> seasonTitleText;
    Ref<Toggle> currentRankBtn;
    Ref<Toggle> proxRankBtn;
    Ref<Text> pointsText;
    Ref<Text> ranksText;
    Ref<Text> winSubmitionText;
    Ref<Text> winPointsText;
    Ref<Text> winDisconnectText;
    Ref<Text> loseDisconnectText;
    Ref<Text> penaltiesText;
    Ref<Chart0UI> chart0UI;

    ProfileRequest request;
    int avatarIndex = 0;
};
}
