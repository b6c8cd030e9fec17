#pragma once

#include "engine/scene/Component.hpp"
#include "fight/rules/MatchSide.hpp"

namespace Ferrowind
{
class MatchManagerClient;

/// One side of the running fight. It announces each phase with a message, and its live record changes only when that
/// message comes back: from the relay, or at once in a fight against the computer.
class MatchManagerEntity : public Component, public MatchSide
{
public:
    // The phases' messages.
    void Search();
    void Lobby();
    void ReadyToPlay();
    void StartGame(CardList cardsInHand);
    /// An empty id lets the round pass.
    void StartRound(const std::string& cardId);
    void EndResolution(StateMatch resolutionState);
    void StartChance();
    void EndChance(float value);
    void EndRound();
    void EndPoint(ResolutionMatch match, ResolutionMatch round);
    void EndFinalized(bool finalized);
    void EndDisqualified(bool desqualified);
    void EndSurrender();

    /// Merges this side's message of a phase if it has arrived, and tells whether the side is then in that phase.
    bool Sync(StateMatch state);
    bool IsIn(StateMatch state) const;

    // Outcomes that need no message.
    void NotFound();
    /// Changes nothing once this side's fight has ended.
    void Disconnect(bool disconnected);
    void Surrender();

    /// After a round's last resolution: whether the fight goes on. If not, it has sent the end.
    bool NewRound();
    /// Whether nobody is disqualified. Otherwise it has sent the end.
    bool TestEndPenalty();
    /// Sends the hand for the next round, or the first.
    void UpdateHand();

    /// The card of the hand that it played, capped for this fight; null for none.
    CardPtr GetCurrentCard() const;

    /// Shows the opponent an emote or, without `emote`, a quick-chat text. The computer sees neither.
    virtual void SendEmote(const std::string& /*id*/, bool /*emote*/) {}

    /// Called with the phase of each of this side's messages, once it is merged.
    std::function<void(StateMatch)> OnSync;

protected:
    explicit MatchManagerEntity(MatchManagerClient& client) : client(client) {}

    virtual void Deliver(const MatchManagerSyncModel& message) = 0;

    /// Whether a message may be merged now.
    virtual bool Admit(MatchManagerSyncModel&) { return true; }

    /// The player's own record for this fight, with a rested copy of the avatar and its cards.
    void EnterPlayer(const AvatarData& avatar);
    void SetAvatar(AvatarPtr avatar);

    const MatchManagerEntity& Other() const;

    MatchManagerClient& client;

private:
    bool Expects(StateMatch state) const;
    void SendData(StateMatch state, MatchManagerModel data = {});
    bool SendEnd(const std::optional<MatchManagerSyncModel>& end);

    std::optional<StateMatch> phaseAfterEnd;
};
}
