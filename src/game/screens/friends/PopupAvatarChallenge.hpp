#pragma once

#include "game/popups/PopupBaseModal.hpp"
#include "records/AvatarData.hpp"
#include "records/RankData.hpp"

namespace Ferrowind
{
class Chart0UI;
class PlayerProfileComponentUI;

/// Takes the player to the lobby to challenge that avatar of a friend, or tells them why they cannot fight yet.
void ChallengeFriend(const std::string& friendId, const std::string& avatarId);

/// Lets the player leaf through a friend's avatars, each with its season, and pick the one to challenge.
class PopupAvatarChallenge : public PopupBaseModal
{
public:
    /// It closes by itself when the friend's avatars cannot be had, or there are none.
    void Setup(std::string friendId, std::function<void(AvatarPtr)> accept);

    void Describe(Fields& fields) override;

private:
    Routine LoadAvatars(std::string friendId);
    Routine SetContent();
    void SetAvatarInfo(const AvatarData& avatar);
    void SetRank(const std::optional<RankAvatarData>& row);

    void PrevAvatar() { Browse(-1); }
    void NextAvatar() { Browse(1); }
    void Browse(int step);
    void AcceptAction();

    Ref<Widget> prevAvatarBtn;
    Ref<Widget> nextAvatarBtn;
    Ref<PlayerProfileComponentUI> portrait;
    Ref<Text> avatarNameText;
    Ref<Text> avatarLevelText;
    Ref<Image> avatarBeltImage;
    Ref<Text> pointsText;
    Ref<Text> ranksText;
    Ref<Text> winSubmitionText;
    Ref<Text> winPointsText;
    Ref<Chart0UI> chart;
    Ref<Widget> record;
    Ref<Widget> noRecord;

    std::function<void(AvatarPtr)> acceptCallback;
    AvatarList listAvatars;
    int avatarNum = 0;
};
}
