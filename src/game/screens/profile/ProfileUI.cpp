/*
 * Shows one player's profile from a `ProfileRequest` that already holds the avatars.
 * `SetParameter` stores the request and fills in what belongs to the player; the start routine
 * then loads the shown avatar, its model and its season, and settles the friend buttons. Browsing
 * changes `avatarIndex` and loads the avatar's part again, while the season buttons reload only
 * the figures and the chart. The turntable renders the model with its own camera into a texture
 * that the page shows as a picture.
 */
#include "game/screens/profile/ProfileUI.hpp"

#include "base/Strings.hpp"
#include "game/avatar/AvatarUtil.hpp"
#include "game/avatar/character/CharacterMPHelper.hpp"
#include "game/backend/ServerManager.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/content/ContentUtil.hpp"
#include "game/core/content/TextureUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/match/RuleManager.hpp"
#include "game/player/PlayerManager.hpp"
#include "game/player/PlayerState.hpp"
#include "game/popups/Popups.hpp"
#include "game/screens/badges/BadgeRows.hpp"
#include "game/screens/friends/PopupAvatarChallenge.hpp"
#include "game/screens/profile/Chart0UI.hpp"
#include "game/social/FriendManager.hpp"
#include "game/social/RankManager.hpp"
#include "records/Season.hpp"
#include "records/rules/RuleUtil.hpp"
#include "texts/common.hpp"
#include "texts/friend.hpp"
#include "texts/profile.hpp"

namespace Ferrowind
{
namespace
{
constexpr Vec3 stagePosition{1000};
constexpr float cameraDistance = 5;
constexpr glm::ivec2 pictureSize{720, 900};
}

DODU_COMPONENT(AvatarTurntableUI);

void AvatarTurntableUI::Describe(Fields& fields)
{
    DODU_BIND(fields, stage, avatarCamera, avatarPicture);
}

// Camera and picture share one texture, so whatever the camera renders appears on the page.
void AvatarTurntableUI::OnCreate()
{
    stage->SetPosition(stagePosition);
    avatarCamera->target = Texture::RenderTarget(pictureSize.x, pictureSize.y);
    avatarPicture->SetTexture(avatarCamera->target);
}

// Removes the old model before it waits for the new one, so two models never share the stage. The
// camera is set anew for each model, since its place depends on the height of the head.
Routine AvatarTurntableUI::Load(AvatarPtr avatarData)
{
    if (avatar)
        avatar->DestroyObject();
    avatar = co_await ContentUtil::LoadCharacterMPModel(avatarData, stage);
    if (!avatar)
        co_return;
    avatar->GetObject().SetLocalPosition(Vec3(0));
    avatar->GetObject().SetLocalEuler({0, 180, 0});
    // The camera stands 5 units from the head along the z axis and then turns towards the root. It
    // has to be moved first, because the direction to look in depends on where it stands.
    avatarCamera->GetObject().SetPosition(avatar->Head()->Position() - Vec3(0, 0, cameraDistance));
    avatarCamera->GetObject().LookAt(avatar->Root()->Position());
    co_await avatar->Setup(false, avatarData);
}

// Once a drag has gone far enough, `rotate` stays set until the drag ends, even if the finger
// returns to its start. Shorter movements do not turn the model.
void AvatarTurntableUI::OnDrag(const Touch& touch)
{
    rotate = rotate || glm::distance(touch.start, touch.position) >= CharacterMPHelper::TurnFromDistance;
}

void AvatarTurntableUI::OnUpdate()
{
    if (rotate && avatar)
        avatar->GetObject().SetLocalEuler(avatar->GetObject().LocalEuler() + Vec3(0, CharacterMPHelper::Turn(), 0));
}

DODU_COMPONENT(ProfileUI);

void ProfileUI::Describe(Fields& fields)
{
    ProfileTemplate::Describe(fields);
    DODU_BIND(fields, idText, titleText, userFlag, challengeBtn, addFriendBtn, badgeUI, turntable, avatarNameText,
              avatarLevelText, avatarXPText, avatarBeltImage, previousAvatarGroup, nextAvatarGroup, avatarImages,
              seasonTitleText, currentRankBtn, proxRankBtn, pointsText, ranksText, winSubmitionText, winPointsText,
              winDisconnectText, loseDisconnectText, penaltiesText, chart0UI);
    DODU_SETTINGS(fields, activeColor, deactiveColor, invalidColor);
    DODU_HANDLERS(fields, CopyIDAction, PreviousAvatarAction, NextAvatarAction, CurrentSeasonAction,
                  PreviousSeasonAction, AddFriend, ChallengeAvatar, CloseAction);
}

// Needs a `ProfileRequest` whose wanted avatar is in its list; both `value()` calls throw
// otherwise. `OpenProfile` checks this before it raises the screen event. The start routine reads
// the request, so this has to come before it.
void ProfileUI::SetParameter(const Value& parameter)
{
    request = parameter.As<ProfileRequest>().value();
    avatarIndex = request.AvatarIndex().value();
    SetProperties();
}

void ProfileUI::SetProperties()
{
    idText->SetText(Texts::profile::id_token(request.id));
    titleText->SetText(Texts::profile::profile_title_token(
        Literal(Strings::Upper(ContentUtil::GetPlayerDisplayName(request.displayName)))));
    TextureUtil::ShowFlag(request.country, userFlag);
    badgeUI->Setup(request.id);
}

Routine ProfileUI::OpenCR()
{
    const BusyDialog busy;
    co_await SetContent();
    co_await CheckChallengeBtn();
}

// On the player's own profile it returns early and leaves both buttons as they are. Otherwise
// exactly one of them shows: challenge for a friend, add for anyone else. If the friends cannot be
// fetched, the list counts as empty and the add button appears.
Routine ProfileUI::CheckChallengeBtn()
{
    if (request.id == AuthManager::Instance()->BackendId())
        co_return;
    const auto friends = (co_await PlayerManager::GetPlayerFriends()).value_or(std::vector<FriendData>());
    const bool isFriend = std::ranges::count(friends, request.id, &FriendData::backendId) > 0;
    challengeBtn->SetActive(isFriend);
    addFriendBtn->SetActive(!isFriend);
}

Routine ProfileUI::SetContent()
{
    // Held here as well as in `OpenCR`, because `Browse` starts this routine on its own.
    const BusyDialog busy;
    // Texts and dots need no loading, so they change at once, before the waits for the model and
    // the rank.
    ShowAvatarTexts();
    ShowAvatarChoice();
    co_await turntable->Load(ShownAvatar());
    co_await SetRank(true);
}

void ProfileUI::ShowAvatarTexts()
{
    const AvatarContentData& content = ShownAvatar()->content;
    // Null when the rules have no higher level; the experience text then gets an empty goal.
    const auto* nextLevel = RuleUtil::FindAvatarLevel(RuleManager::RulesData(), content.lv + 1);
    avatarNameText->SetText(Literal(AvatarUtil::AvatarName(*ShownAvatar())));
    avatarLevelText->SetText(Texts::profile::profile_level_token(content.lv));
    avatarXPText->SetText(Texts::profile::profile_xp_token(content.xp, nextLevel ? std::to_string(nextLevel->xp) : ""));
    TextureUtil::LoadBeltSprite(AvatarUtil::GetMiniBeltLabel(content.lv), avatarBeltImage);
}

// With five slots, three avatars and index 1, slot 1 is active, slots 0 and 2 are inactive, and
// slots 3 and 4 are invalid. Both arrows show, as there is an avatar on either side.
void ProfileUI::ShowAvatarChoice()
{
    const int count = std::ssize(request.avatars);
    for (int slot = 0; slot < std::ssize(avatarImages); ++slot)
        avatarImages[slot]->SetColor(slot == avatarIndex ? activeColor : slot < count ? deactiveColor : invalidColor);
    previousAvatarGroup->SetActive(avatarIndex > 0);
    nextAvatarGroup->SetActive(avatarIndex < count - 1);
}

// `now` picks the running season, and false the one before it. The server's clock decides which
// season is running, not the device's.
Routine ProfileUI::SetRank(bool now)
{
    const BusyDialog busy;
    const Season running = Season::At(ServerManager::Instance()->ServerDateTime());
    const Season season = now ? running : running.Previous();
    (now ? currentRankBtn : proxRankBtn)->SetOnQuietly(true);
    seasonTitleText->SetText(Texts::profile::profile_season_token(season.year, Strings::Upper(season.Label())));
    // Figures and chart are reset before the wait, so the last season's or avatar's numbers do not
    // stand under the new title.
    ShowStatistics(std::nullopt);
    chart0UI->Clear();

    const auto board = co_await RankManager::Instance()->GetSeasonRank(ShownAvatar()->characterId, season.Start(), 1);
    // A missing board and a board without a row for this avatar look the same in the figures. The
    // chart tells them apart: it keeps its dashes in the first case and shows empty statistics in
    // the second.
    ShowStatistics(board ? board->current : std::nullopt);
    chart0UI->Setup(board);
}

void ProfileUI::ShowStatistics(const std::optional<RankAvatarData>& row)
{
    pointsText->SetText(row ? std::to_string(row->score) : "-");
    ranksText->SetText(row ? std::to_string(row->rank) : "-");
    const RankStatisticsData ends = row ? row->statistics : RankStatisticsData();
    winSubmitionText->SetText(std::to_string(ends.statisticSubmition));
    winPointsText->SetText(std::to_string(ends.statisticPoint));
    // Surrenders and disconnections share one figure: 2 wins by surrender and 1 by disconnection
    // show as 3.
    winDisconnectText->SetText(std::to_string(ends.statisticWinSurrender + ends.statisticWinDisconnection));
    loseDisconnectText->SetText(std::to_string(ends.statisticLoseSurrender + ends.statisticLoseDisconnection));
    penaltiesText->SetText(std::to_string(ends.statisticPenalties));
}

void ProfileUI::Browse(int step)
{
    PlayEffect(Sound::AvatarSelectCharacter);
    // Stops at both ends instead of wrapping round. The upper bound relies on at least one avatar,
    // which `SetParameter` has ensured.
    avatarIndex = std::clamp<int>(avatarIndex + step, 0, std::ssize(request.avatars) - 1);
    StartTask(SetContent());
}

Routine ProfileUI::AddFriendCR()
{
    if (!co_await Popups::Ask(Texts::friend_::add_friend_home_title_token(),
                              Texts::friend_::add_friend_profile_confirm_token(Literal(request.id)),
                              Texts::friend_::add_friend_btn_token(), Texts::common::cancel_token()))
        co_return;
    // Opened only after the player has agreed, so it does not cover the question.
    const BusyDialog busy;
    co_await FriendManager::InviteFriend(request.id);
}

void ProfileUI::ChallengeAvatar()
{
    ChallengeFriend(request.id, ShownAvatar()->characterId);
}

void ProfileUI::CloseAction()
{
    EventUtil::Screen::OnSelected.Raise(request.back, request.parameters);
}
}
