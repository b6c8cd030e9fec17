#pragma once

#include "fight/opponent/FightDice.hpp"
#include "game/core/Manager.hpp"
#include "game/match/MatchConstants.hpp"
#include "game/match/MatchManagerClash.hpp"
#include "game/match/MatchManagerProgression.hpp"
#include "game/match/entities/MatchManagerEntity.hpp"
#include "records/Tutorial.hpp"

namespace Ferrowind
{
class MatchManagerClient;
class MatchManagerOfflineClient;
class MatchManagerOnlineClient;

/// Carries one fight at a time. The scenes drive it: they have the local entity send each phase, and then wait at that
/// phase's barrier until both sides are in it. docs/fights.md gives the order.
class MatchManager : public Manager<MatchManager>
{
public:
    /// Ends once the server has said what became of the last fight.
    Routine InitializeCR();

    // Each forgets the last fight and starts another.

    /// Against a stranger within these levels; not found after the search time.
    void PVPMatch(const AvatarData& avatar, int minLv, int maxLv);
    /// The same for an event.
    void PVAMatch(const AvatarData& avatar, int minLv, int maxLv, EventPtr event);
    void PVFMatch(const AvatarData& avatar, std::string roomId);
    /// Against the computer: sparring, or a `PVP` or `PVA` search that found nobody.
    void PVEMatch(TypeMatch kind);
    void PVTMatch(Tutorial lesson, Tutorial prerequisite);
    void PVLMatch();

    void ResetState();

    /// The player leaves: a search ends as not found, and a fight as lost.
    void CancelMatch();

    // The barriers. `Search`, `Lobby` and `StartChance` send the local side's message themselves.
    Routine Search();
    Routine Lobby();
    Routine ReadyToPlay();
    Routine StartGame();
    Routine StartRound() { return BothReach(StateMatch::StartRound); }
    Routine EndResolution() { return BothReach(StateMatch::EndResolution); }
    Routine StartChance();
    Routine EndChance();
    Routine EndRound() { return BothReach(StateMatch::EndRound); }

    // The ends, which are awaited beside the barriers. Only one of them ever completes.
    Routine EndPoint() { return EndsBy(StateMatch::EndPoint); }
    Routine EndFinalized() { return EndsBy(StateMatch::EndFinalized); }
    Routine EndDisqualified() { return EndsBy(StateMatch::EndDisqualified); }
    Routine EndSurrender();
    Routine EndDisconnection() { return EndsBy(StateMatch::EndDisconnection); }
    /// The fight ended before the opponent was known, or before it could start.
    Routine NotFound();
    /// Set when the fight was called off before it started: true when this side cannot fight, as its fighter was
    /// refused by either game or its fight could not be opened, false when this game refused the opponent's fighter.
    std::optional<bool> RefusedFighter() const { return refusedFighter; }
    /// Set when the fight was called off as the opponent never got ready, which the player has been told.
    bool OpponentNeverReady() const { return opponentNeverReady; }
    /// Set when a line was lost once both sides had met in the lobby, before both were ready: true when it was this
    /// side's. The fight never began.
    std::optional<bool> LineLostBeforeTheFight() const { return lineLostBeforeTheFight; }
    /// Calls off a fight that has not started, as this side cannot go on; the opponent's game is told why.
    void CallOff(const std::string& reason) { CallOff(true, reason); }

    /// Null until that side is there. Both stay until the next fight starts.
    Ref<MatchManagerEntity> Entity(bool local) const;
    Ref<MatchManagerEntity> LocalEntity() const { return Entity(true); }
    Ref<MatchManagerEntity> RemoteEntity() const { return Entity(false); }

    MatchManagerClash& GetClash() const { return *matchManagerClash; }
    MatchManagerProgression& GetProgression() const { return *matchManagerProgression; }

    bool IsOnline() const { return isOnline; }
    TypeMatch Type() const { return type; }
    /// The phase of the last barrier that completed.
    StateMatch State() const { return state; }
    /// The phases that the sides were last seen in.
    StateMatch LocalState() const { return StateOf(true); }
    StateMatch RemoteState() const { return StateOf(false); }
    /// The round in play, from 1.
    int Round() const { return round; }
    /// The lesson of a `PVT` fight, and the one that it follows.
    Tutorial GetTutorial() const { return tutorial; }
    Tutorial Dependency() const { return dependency; }
    /// The event of a `PVA` fight; else null.
    const EventPtr& GetEventData() const { return eventData; }

    /// While the player's own is poor, nothing is known of the opponent's, which then reads `Normal`.
    Connection LocalConnection() const { return ConnectionAfter(localPing); }
    Connection RemoteConnection() const;

    /// The chances of the fight, which follow from the seed that the server gave it when it was opened.
    const FightDice& Dice() const { return dice; }
    /// Takes the seed of the fight that the server has opened, for the fight that starts next or has started. A
    /// computer opponent of one that has started is put up again from it.
    void SetDice(FightDice value);
    /// The last round in which both sides reached the end of a chance.
    int ChanceRound() const { return chanceRound; }

    /// The avatar level that caps this fight's cards; nothing outside a fight.
    std::optional<int> CappingLevel() const;

private:
    void OnCreate() override;
    void OnPause(bool paused) override;

    void Begin(TypeMatch kind, bool online);
    Routine NotFoundCR(int seconds);
    Routine ReadyTimeOutCR();
    Until BothPresent() const;
    Routine BothReach(StateMatch phase);
    bool BothReady() const;
    Routine EndsBy(StateMatch end);
    StateMatch StateOf(bool local) const;
    Connection ConnectionAfter(double lastPing) const;
    void OnDisconnectResolution(bool localDisconnected);
    void OnFighterRefused(bool local, const std::string& reason);
    void OnPeerRefused(const std::string& reason);
    /// Ends a fight that has not started, and that neither side can win: it never happens.
    void CallOff(bool localRefused, const std::string& tellOpponent);

    Ref<MatchManagerOnlineClient> onlineClient;
    Ref<MatchManagerOfflineClient> offlineClient;
    Ref<MatchManagerClash> matchManagerClash;
    Ref<MatchManagerProgression> matchManagerProgression;

    TypeMatch type{};
    bool isOnline = false;
    StateMatch state{};
    bool notFound = false;
    std::optional<bool> refusedFighter;
    bool opponentNeverReady = false;
    std::optional<bool> lineLostBeforeTheFight;
    int round = 0;
    Tutorial tutorial{};
    Tutorial dependency{};
    EventPtr eventData;
    std::pair<int, int> eventLevels; ///< Kept for the computer that stands in.
    FightDice dice;
    int chanceRound = 0;

    RoutineHandle notFoundCR;
    RoutineHandle readyTimeOutCR;
    double localPing = 0;
    double remotePing = 0;
    std::optional<double> pausedAt;
};
}
