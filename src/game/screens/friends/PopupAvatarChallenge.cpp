/*
 * Loads a friend's avatars, shows them one at a time and passes the chosen one to a callback. The
 * list and the current index are the shared state: Browse moves the index, SetContent draws the
 * avatar it points at, and AcceptAction hands that avatar over. Each page is drawn twice, first
 * without season figures and then again when the ranking has arrived.
 */
#include "game/screens/friends/PopupAvatarChallenge.hpp"

#include "game/avatar/AvatarUtil.hpp"
#include "game/backend/ServerManager.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/player/widgets/PlayerProfileComponentUI.hpp"
#include "game/popups/Popups.hpp"
#include "game/screens/profile/Chart0UI.hpp"
#include "game/social/ChallengeManager.hpp"
#include "game/social/FriendManager.hpp"
#include "game/social/RankManager.hpp"
#include "texts/friend.hpp"
#include "texts/profile.hpp"

namespace Ferrowind
{
void ChallengeFriend(const std::string& friendId, const std::string& avatarId)
{
    // The check comes first, so a player who cannot fight online starts nothing. Each challenge
    // gets a new identifier.
    if (ChallengeManager::CheckCanFightOnline())
        ChallengeManager::PVFAction(Rng().Guid(), friendId, avatarId, true);
}

DODU_COMPONENT(PopupAvatarChallenge);

void PopupAvatarChallenge::Describe(Fields& fields)
{
    PopupBaseModal::Describe(fields);
    DODU_BIND(fields, prevAvatarBtn, nextAvatarBtn, portrait, avatarNameText, avatarLevelText, avatarBeltImage,
              pointsText, ranksText, winSubmitionText, winPointsText, chart, record, noRecord);
    DODU_HANDLERS(fields, PrevAvatar, NextAvatar, AcceptAction);
}

void PopupAvatarChallenge::Setup(std::string friendId, std::function<void(AvatarPtr)> accept)
{
    // Stored before the load starts, because AcceptAction needs it once an avatar is on show.
    acceptCallback = std::move(accept);
    StartTask(LoadAvatars(std::move(friendId)));
}

Routine PopupAvatarChallenge::LoadAvatars(std::string friendId)
{
    const BusyDialog busy;
    const std::optional<AvatarList> avatars = co_await FriendManager::GetAvatars(friendId);
    // No value means that the request failed, an empty list that the friend has no avatars. Both
    // close the popup, and the message tells them apart.
    if (!avatars || avatars->empty())
    {
        Hide();
        Popups::ShowError(avatars ? Texts::friend_::no_avatar_in_list_token()
                                  : Texts::friend_::fail_to_get_avatar_list_token());
        co_return;
    }
    listAvatars = *avatars;
    prevAvatarBtn->SetActive(listAvatars.size() > 1);
    nextAvatarBtn->SetActive(listAvatars.size() > 1);
    co_await SetContent();
}

Routine PopupAvatarChallenge::SetContent()
{
    const BusyDialog busy;
    const AvatarPtr avatar = listAvatars.at(avatarNum);
    SetAvatarInfo(*avatar);
    // Dashes replace the previous avatar's figures while the request runs, so they do not stand
    // under the new name.
    SetRank(std::nullopt);
    const auto board = co_await RankManager::Instance()->GetSeasonRank(avatar->characterId,
                                                                       ServerManager::Instance()->ServerDateTime(), 1);
    // The row can be missing in two ways, because no board came or because the board has no
    // current row; both are shown alike.
    const std::optional<RankAvatarData> row = board ? board->current : std::nullopt;
    SetRank(row);
    const RankStatisticsData ends = row ? row->statistics : RankStatisticsData();
    const bool fought = ends.Fights() > 0;
    record->SetActive(fought);
    noRecord->SetActive(!fought);
}

// Set avatarNum before this call, since the arrows are worked out from it: with 3 avatars and
// index 2, the test 2 < 2 fails and the next arrow goes.
void PopupAvatarChallenge::SetAvatarInfo(const AvatarData& avatar)
{
    avatarNameText->SetText(Literal(AvatarUtil::AvatarName(avatar)));
    avatarLevelText->SetText(Texts::profile::profile_level_token(avatar.content.lv));
    TextureUtil::LoadBeltSprite(AvatarUtil::GetMiniBeltLabel(avatar.content.lv), avatarBeltImage);
    portrait->LoadPicture(avatar.characterId);
    // An arrow with nowhere to lead goes, as on the profile, but keeps its room so that the portrait stays put.
    for (const auto& [arrow, open] :
         {std::pair(prevAvatarBtn, avatarNum > 0), std::pair(nextAvatarBtn, avatarNum < std::ssize(listAvatars) - 1)})
    {
        arrow->SetInteractable(open);
        arrow->SetAlpha(open ? 1 : 0);
    }
}

void PopupAvatarChallenge::SetRank(const std::optional<RankAvatarData>& row)
{
    pointsText->SetText(row ? std::to_string(row->score) : "-");
    ranksText->SetText(row ? std::to_string(row->rank) : "-");
    const RankStatisticsData ends = row ? row->statistics : RankStatisticsData();
    winSubmitionText->SetText(std::to_string(ends.statisticSubmition));
    winPointsText->SetText(std::to_string(ends.statisticPoint));
    if (row)
        chart->Show(ends);
    else
        chart->Clear();
}

void PopupAvatarChallenge::Browse(int step)
{
    PlayEffect(Sound::AvatarSelectCharacter);
    // Browsing stops at either end: at index 2 of 3, a step of 1 gives 3, which becomes 2. The
    // list must not be empty, or the upper bound would be -1, below the lower one, which
    // std::clamp does not allow.
    avatarNum = std::clamp<int>(avatarNum + step, 0, std::ssize(listAvatars) - 1);
    StartTask(SetContent());
}

void PopupAvatarChallenge::AcceptAction()
{
    CloseWith([this] { Invoke(acceptCallback, listAvatars.at(avatarNum)); });
}
}
