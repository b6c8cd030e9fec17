#pragma once

#include "engine/audio/AudioSource.hpp"
#include "game/core/SceneTriple.hpp"
#include "game/core/routing/RouteManager.hpp"
#include "game/popups/Popups.hpp"
#include "records/Enums.hpp"
#include "records/Json.hpp"

// Finds an opponent and presents both fighters. `ChallengeManager` composes its arguments.
namespace Ferrowind
{
class LobbyController;
class BadgesLobbyUI;
class LobbyFooterUI;
class LobbyHeaderUI;
class LobbyTimerUI;
class PlayerProfileLobbyUI;
class SKPTriangleHolderUI;

class LobbyModel : public ModelBase
{
public:
    void Describe(Fields& fields) override;

    Ref<SKPTriangleHolderUI> skpTriangleHolderUILocal;
    Ref<SKPTriangleHolderUI> skpTriangleHolderUIRemote;
    Ref<Widget> waitAvatarHolder;
    Ref<Widget> searchOponentHolder;
    Ref<LobbyHeaderUI> lobbyHeaderUI;
    Ref<LobbyFooterUI> lobbyFooterUI;
    Ref<Object> avatarContainer;
    Ref<LobbyTimerUI> timeToStart;
    Ref<PlayerProfileLobbyUI> playerProfile;
    Ref<PlayerProfileLobbyUI> opponentProfile;
    Ref<BadgesLobbyUI> badgesLobbyUILocal;
    Ref<BadgesLobbyUI> badgesLobbyUIRemote;
    Ref<Widget> equalizedText;
    Ref<AudioSource> musicSource;
};

class LobbyView : public ViewBase<LobbyController, LobbyModel>
{
public:
    Routine LoadAvatar(bool local);
    Routine ShowTriangle(bool local);
    /// A computer opponent has none.
    Routine LoadBadges(bool local);

    /// Evens out the two avatars' attributes, and shows what that and the gap in levels mean for the player.
    Routine ShowOdds();
};

class LobbyController : public ControllerBase<LobbyView, LobbyModel>
{
public:
    void Describe(Fields& fields) override;

private:
    void OnStart() override { StartRoutine(FlowCR()); }
    void OnUpdate() override;
    void OnDestroy() override { loadModal.reset(); }

    Routine FlowCR();
    bool LoadContent();
    bool PVFAction();

    // These three run side by side.
    Routine StateCR();
    Routine NotFoundCR();
    Routine FriendWaitCR();
    Routine EndDisconnectionCR();

    Task<bool> InvitePVFCR();
    void OnPushCallbak(const std::string& pushType, const Json& data);
    void CancelAction();
    void ReadyToPlayAction();
    Routine Leave(Routes route, Values arguments);

    TypeMatch type = TypeMatch::PVP;
    std::optional<BusyDialog> loadModal;
    Ref<PopupMessage1Modal> challengeModal;
    RoutineHandle stateCR;
    RoutineHandle notFoundCR;
    RoutineHandle endDisconnectionCR;
    RoutineHandle friendWaitCR;
    std::string roomId;
    std::string friendId;
    std::string avatarId;
    bool cancelByUser = false;
    bool refused = false;
    bool friendAway = false; ///< The friend's game did not come, or went quiet, before the fight.
    bool ready = false;
    bool openingFight = false; ///< The server is being asked to open the fight.
    bool fightOpened = false;
};
}
