/*
 * Takes a player from the choice of match to the fight, or back out of it. FlowCR reads the scene
 * arguments, starts the match and launches routines that run side by side: StateCR follows the
 * normal path, while the others wait for a failed search, a lost connection or a friend who does
 * not come. They coordinate through the flags cancelByUser, refused, friendAway, openingFight and
 * fightOpened, and through stopping each other's handles, so that one of them alone changes the
 * scene. Flags must therefore be set before the call that may wake another routine.
 */
#include "game/scenes/lobby/LobbyScene.hpp"

#include "game/avatar/AvatarManager.hpp"
#include "game/backend/PushManager.hpp"
#include "game/core/EventUtil.hpp"
#include "game/core/sound/SoundManager.hpp"
#include "game/core/startup/InitializerManager.hpp"
#include "game/match/LocalPlayer.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/MatchManagerProgression.hpp"
#include "game/match/MatchUtil.hpp"
#include "game/match/RuleManager.hpp"
#include "game/match/entities/MatchManagerEntity.hpp"
#include "game/player/widgets/PlayerHeader.hpp"
#include "game/scenes/FighterPortrait.hpp"
#include "game/scenes/home/HomeScene.hpp"
#include "game/scenes/lobby/LobbyWidgets.hpp"
#include "game/screens/badges/BadgeRows.hpp"
#include "game/skills/SKPTriangle.hpp"
#include "game/social/ChallengeManager.hpp"
#include "protocol/Push.hpp"
#include "records/EventData.hpp"
#include "texts/clash.hpp"
#include "texts/common.hpp"
#include "texts/friend.hpp"
#include "texts/match.hpp"

namespace Ferrowind
{
namespace
{
MatchManager& Match()
{
    return *MatchManager::Instance();
}

// The result refers into the entity's model, so that entity must exist; StateCR waits for the
// remote one before it asks for its fighter.
const AvatarPtr& Fighter(bool local)
{
    return Match().Entity(local)->model.at;
}

/// The levels that an avatar may meet; its own when the rules do not say.
RuleGameMatchData LevelWindow(int level)
{
    // Only an exact level matches. A level 7 avatar without a row gets 7 for both ends, and so
    // meets only level 7.
    const std::vector<RuleGameMatchData>& rows = RuleManager::RulesData().gameRules->match;
    const auto row = std::ranges::find(rows, level, &RuleGameMatchData::lv);
    return row != rows.end() ? *row : RuleGameMatchData{level, level, level};
}

float HardOpponentMultiplier(int levelGap)
{
    // The last row that fits wins, so the rows must be sorted by rising DifLevel. With rows of 2
    // giving 1.2 and 4 giving 1.5, a gap of 5 yields 1.5, a gap of 3 yields 1.2, and a gap of 1
    // yields 0, which means no boost.
    float multiplier = 0;
    for (const RuleProgressionHardOpponentBoost& row :
         RuleManager::RulesData().progressionRules->hardOpponentBoostValues)
        if (levelGap >= row.DifLevel)
            multiplier = row.Multiplier;
    return multiplier;
}
}

DODU_COMPONENT(LobbyModel);
DODU_COMPONENT(LobbyView);
DODU_COMPONENT(LobbyController);

void LobbyModel::Describe(Fields& fields)
{
    DODU_BIND(fields, skpTriangleHolderUILocal, skpTriangleHolderUIRemote, waitAvatarHolder, searchOponentHolder);
    DODU_BIND(fields, lobbyHeaderUI, lobbyFooterUI, avatarContainer, timeToStart, playerProfile, opponentProfile);
    DODU_BIND(fields, badgesLobbyUILocal, badgesLobbyUIRemote, equalizedText, musicSource);
}

Routine LobbyView::LoadAvatar(bool local)
{
    co_await PresentFighter(local, Model().avatarContainer, local ? Model().playerProfile : Model().opponentProfile);
    PlayEffect(Sound::PreFightCharacters);
    co_await Seconds(0.5f);
}

Routine LobbyView::ShowTriangle(bool local)
{
    co_await (local ? Model().skpTriangleHolderUILocal : Model().skpTriangleHolderUIRemote)->Show(Fighter(local));
}

Routine LobbyView::LoadBadges(bool local)
{
    if (local)
        co_await Model().badgesLobbyUILocal->Setup(LocalPlayer::AccountId());
    else if (Match().IsOnline())
        co_await Model().badgesLobbyUIRemote->Setup(Match().RemoteEntity()->model.userId);
}

Routine LobbyView::ShowOdds()
{
    const AvatarPtr own = Fighter(true);
    const AvatarPtr other = Fighter(false);
    // The text speaks only of changes to the player's own avatar; the result for the opponent is
    // dropped. Both calls come before the triangles are shown again, so that these present the
    // evened values.
    Model().equalizedText->SetActive(MatchUtil::CapAvatar(*own, *other).Changed());
    MatchUtil::CapAvatar(*other, *own);
    co_await ShowTriangle(true);
    co_await ShowTriangle(false);

    // The gap is positive when the opponent is stronger: level 14 against level 10 gives 4.
    if (const float multiplier = HardOpponentMultiplier(other->content.lv - own->content.lv); multiplier > 0)
        Model().lobbyFooterUI->ShowHardOpponentAnimation(multiplier);
}

void LobbyController::Describe(Fields& fields)
{
    DODU_HANDLERS(fields, CancelAction, ReadyToPlayAction);
}

void LobbyController::OnUpdate()
{
    // Cancelling is offered only during the search, and no longer once StateCR has ended or been
    // stopped.
    const Ref<MatchManagerEntity> local = stateCR.IsRunning() ? Match().LocalEntity() : nullptr;
    Model().lobbyFooterUI->CancelButton(local && local->model.st == StateMatch::Search);
}

Routine LobbyController::FlowCR()
{
    // The first argument picks the kind of match, and the meaning of the later ones depends on it.
    // Without it the match is PVP.
    type = Model().Arg<TypeMatch>(0).value_or(TypeMatch::PVP);
    loadModal.emplace();
    co_await StartUp();
    SoundManager::Instance()->PlaySource(Sound::PreMatch, Model().musicSource);
    if (!LoadContent())
    {
        co_await Leave(Routes::HomeScene, {true});
        co_return;
    }
    stateCR = StartRoutine(StateCR());
    notFoundCR = StartRoutine(NotFoundCR());
    endDisconnectionCR = StartRoutine(EndDisconnectionCR());
    // Started together with StateCR, so the friend's time limit also covers the search and the
    // presentation of the player's avatar.
    if (type == TypeMatch::PVF)
        friendWaitCR = StartRoutine(FriendWaitCR());
}

bool LobbyController::LoadContent()
{
    const AvatarData& avatar = *AvatarManager::Instance()->CurrentAvatar();
    const RuleGameMatchData window = LevelWindow(avatar.content.lv);
    switch (type)
    {
    case TypeMatch::PVP: Match().PVPMatch(avatar, window.min, window.max); return true;
    case TypeMatch::PVF: return PVFAction();
    case TypeMatch::PVE: Match().PVEMatch(TypeMatch::PVE); return true;
    case TypeMatch::PVA: {
        const EventPtr event = Model().Arg<EventPtr>(1).value();
        // An event with matchmaking uses the level window from the rules; another event brings its
        // own range of levels.
        if (event->matchmaking)
            Match().PVAMatch(avatar, window.min, window.max, event);
        else
            Match().PVAMatch(avatar, event->start_level, event->end_level, event);
        return true;
    }
    case TypeMatch::PVL: Match().PVLMatch(); return true;
    default: return false;
    }
}

bool LobbyController::PVFAction()
{
    roomId = Model().Arg<std::string>(1).value();
    friendId = Model().Arg<std::string>(2).value();
    avatarId = Model().Arg<std::string>(3).value();

    AvatarPtr avatar = AvatarManager::Instance()->CurrentAvatar();
    // The owner of the challenge fights with the current avatar. The other side must use the one
    // named in the challenge, and if it no longer has that avatar, it refuses, tells the player
    // and returns false, which sends FlowCR back home.
    if (const bool owner = Model().Arg<bool>(4).value(); !owner)
    {
        const AvatarList& avatars = AvatarManager::Instance()->Avatars();
        const auto challenged = std::ranges::find(avatars, avatarId, &AvatarData::characterId);
        if (challenged == avatars.end())
        {
            ChallengeManager::PVFRefuseAction(friendId);
            Popups::ShowError(Texts::friend_::friend_challenge_invalid_avatar_token());
            return false;
        }
        avatar = *challenged;
    }
    Match().PVFMatch(*avatar, roomId);
    return true;
}

Routine LobbyController::StateCR()
{
    const LobbyModel& model = Model();
    co_await Match().Search();
    model.lobbyFooterUI->Show();
    model.waitAvatarHolder->SetActive(true);
    model.searchOponentHolder->SetActive(true);
    EventUtil::Scene::OnSceneLoaded.Raise();
    loadModal.reset();

    co_await View().LoadAvatar(true);
    model.lobbyHeaderUI->ShowLeft();
    model.waitAvatarHolder->SetActive(false);
    co_await View().ShowTriangle(true);
    co_await View().LoadBadges(true);
    // A failed invitation is handled as a cancel. This routine only ends here; leaving the scene
    // is left to the others.
    if (type == TypeMatch::PVF && !co_await InvitePVFCR())
    {
        CancelAction();
        co_return;
    }

    co_await Match().Lobby();
    // From here on the friend's time limit no longer applies.
    friendWaitCR.Stop();
    // The flag brackets the request. NotFoundCR will neither fall back to the computer nor stop
    // this routine while it is set, so the answer always reaches fightOpened first.
    openingFight = true;
    fightOpened = co_await Match().GetProgression().SetLastCombatCR();
    openingFight = false;
    if (Match().RefusedFighter())
        co_return; // The fight is being called off.
    if (!fightOpened)
    {
        // The player has been told, and gave up. To the opponent it is no fight either, rather than a lost line.
        cancelByUser = true;
        // Called after cancelByUser is set, since NotFoundCR reads that flag to skip both the
        // fallback and its messages about errors and lost lines.
        Match().CallOff("the server did not open the fight");
        co_return;
    }
    // The entity may be there before its avatar, so both are awaited.
    co_await Until([] { return Match().RemoteEntity() && Fighter(false); });
    model.searchOponentHolder->SetActive(false);
    co_await View().LoadAvatar(false);
    model.lobbyHeaderUI->ShowRight();
    co_await View().LoadBadges(false);
    co_await View().ShowTriangle(false);
    co_await View().ShowOdds();

    model.lobbyHeaderUI->ShowMiddle();
    // The countdown and the button lead to the same action, whose flag ignores whichever comes
    // second.
    model.timeToStart->StartCountdown(Guard([this] { ReadyToPlayAction(); }));
    model.lobbyFooterUI->ReadyButton(true);
    co_await Match().ReadyToPlay();
    // Stopped before leaving, because Leave can wait for the router, and a line lost in that time
    // would otherwise send the player to the end scene as well.
    endDisconnectionCR.Stop();
    co_await Leave(Routes::CombatScene, {false});
}

Routine LobbyController::NotFoundCR()
{
    // An opponent whom this game cannot fight is as good as none; a fighter of this side that a game refuses goes
    // nowhere. Once the server is opening the fight against that opponent, the computer cannot step in. The fight
    // against the computer may itself fail to start.
    const auto isFallingBack = [this] {
        const TypeMatch kind = Match().Type();
        // Comparing the optional with true stops only a refusal of this side's fighter. An empty
        // value, or false for an opponent who cannot be fought, still allows the computer to step
        // in.
        return Match().IsOnline() && !cancelByUser && Match().RefusedFighter() != true && !openingFight &&
               !fightOpened && (kind == TypeMatch::PVP || kind == TypeMatch::PVA);
    };
    for (co_await Match().NotFound(); isFallingBack(); co_await Match().NotFound())
    {
        loadModal.reset();
        Match().PVEMatch(Match().Type());
    }
    loadModal.reset();
    // Copied before the waits below, so that the messages describe the match as it failed.
    const TypeMatch kind = Match().Type();
    const std::optional<bool> refusedFighter = Match().RefusedFighter();
    endDisconnectionCR.Stop();
    friendWaitCR.Stop();
    // Stopping StateCR in the middle of its request would lose the answer: fightOpened would stay
    // false, and a fight that the server had opened would not be called off.
    co_await Until([this] { return !openingFight; });
    stateCR.Stop();
    if (fightOpened)
    {
        loadModal.emplace();
        co_await Match().GetProgression().CallOffCR();
        loadModal.reset();
    }
    // A friend whose game never came still holds the challenge open.
    if (kind == TypeMatch::PVF && !cancelByUser && !refused && !Match().RemoteEntity())
        ChallengeManager::PVFCancelAction(friendId);
    const bool isChallenge = kind == TypeMatch::PVF;
    // At most one message appears, the most specific first. This test asks whether there was a
    // refusal at all, not whose. When the friend's time runs out, both friendAway and cancelByUser
    // are set, so the first two branches are passed over and the last one reports the absent
    // friend. A plain cancel by the player shows nothing.
    if (refusedFighter && !cancelByUser && !Match().OpponentNeverReady())
        ShowModal<PopupMessage1Modal>()->Setup(isChallenge ? Texts::friend_::friend_challenge_away_title_token()
                                                           : Texts::common::error_token(),
                                               Texts::match::fail_setup_match_token());
    else if (const std::optional<bool> ownLine = Match().LineLostBeforeTheFight(); ownLine && !cancelByUser)
        ShowModal<PopupMessage1Modal>()->Setup(
            isChallenge ? Texts::friend_::friend_challenge_away_title_token() : Texts::common::error_token(),
            *ownLine ? Texts::clash::losedisconnect_token() : Texts::clash::windisconnect_token());
    // A friend whose game left the room, or never came, would otherwise leave the player wondering.
    else if (isChallenge && !refused && (friendAway || !cancelByUser))
        ShowModal<PopupMessage1Modal>()->Setup(Texts::friend_::friend_challenge_away_title_token(),
                                               Texts::friend_::friend_challenge_away_token());
    co_await Leave(Routes::HomeScene, HomeAfterFight());
}

Routine LobbyController::FriendWaitCR()
{
    co_await Seconds(ChallengeManager::challengeSeconds);
    // Set before the cancel, which also sets cancelByUser; this flag is what still lets NotFoundCR
    // explain the return home.
    friendAway = true;
    CancelAction();
}

Routine LobbyController::EndDisconnectionCR()
{
    co_await Match().EndDisconnection();
    // The other routines are stopped first, so that none of them changes the scene while the
    // result is being updated.
    stateCR.Stop();
    notFoundCR.Stop();
    friendWaitCR.Stop();
    loadModal.emplace();
    co_await Match().GetProgression().UpdateAfterMatch();
    co_await Leave(Routes::EndScene, {});
}

Task<bool> LobbyController::InvitePVFCR()
{
    if (!co_await PushManager::Instance()->InviteChallengeFriend(roomId, friendId, avatarId))
        co_return false;
    // Subscribed only once the invitation has gone through, so a failed one leaves no listener
    // behind.
    PushManager::Instance()->OnPushCallbak.Subscribe(this, &LobbyController::OnPushCallbak);
    co_return true;
}

void LobbyController::OnPushCallbak(const std::string& pushType, const Json& data)
{
    if (pushType != PushType::refuseChallengeFriend && pushType != PushType::cancelChallengeFriend)
        return;
    // An earlier message is hidden first, so that a second push replaces it instead of stacking on
    // top.
    if (challengeModal)
        challengeModal->Hide();
    challengeModal = ShowModal<PopupMessage1Modal>()->Setup(Literal(JsonGet<std::string>(data, "Title")),
                                                            Literal(JsonGet<std::string>(data, "Message")));
    refused = true; // The friend has left already, and needs no word of it.
    CancelAction();
}

void LobbyController::CancelAction()
{
    // Serves the button, a failed invitation, the time limit and the friend's refusal alike. The
    // flag comes before CancelMatch because NotFoundCR reads it, and it also keeps that routine
    // from sending the friend a second cancellation.
    cancelByUser = true;
    if (type == TypeMatch::PVF && !refused)
        ChallengeManager::PVFCancelAction(friendId);
    Match().CancelMatch();
}

void LobbyController::ReadyToPlayAction()
{
    // The exchange returns the old value, so the first call passes and later ones return at once.
    if (std::exchange(ready, true))
        return;
    Model().lobbyFooterUI->ReadyButtonPressed(true);
    Match().LocalEntity()->ReadyToPlay();
}

// The wipe may still be closed, and the router hears nothing until it has opened.
Routine LobbyController::Leave(Routes route, Values arguments)
{
    loadModal.reset();
    EventUtil::Scene::OnSceneLoaded.Raise();
    co_await RouteManager::Idle();
    RouteManager::Instance()->LoadScene(route, std::move(arguments));
}
}
