#pragma once

#include "engine/scene/Component.hpp"
#include "fight/MatchManagerModel.hpp"
#include "records/FightReport.hpp"
#include "records/Json.hpp"
#include "records/MatchHistoryData.hpp"
#include "records/Tutorial.hpp"

namespace Ferrowind
{
/// A fight's bookkeeping, and all that the game tells the server about fights.
class MatchManagerProgression : public Component
{
public:
    /// Forgets the last fight, apart from the server's answers.
    void Clear();
    void ClearMatchHistory();

    /// Notes who fights, once both avatars are known.
    void StartMatchHistory();

    /// Notes the round that both entities have just played. Before the first clash, and for a round that it has noted
    /// already, it only notes how the fight stands.
    void RecordRound();

    /// Tells the player what an unfinished fight has cost. The game quits rather than go on without the answer.
    Routine VerifyLastCombatCR();

    /// Opens the fight on the server. False when the player gave up trying.
    Task<bool> SetLastCombatCR();

    /// Opens a lesson's fight on the server, before it starts, so that the lesson can pay once it has been played.
    static Task<bool> OpenLessonCR(Tutorial lesson);

    /// Reports the card that the player has played; null for none. After false, call again with the same token.
    Task<bool> UpdateCardInMatch(std::string uniqueToken, CardPtr card);

    /// Reports the result and takes in the rewards. The game quits rather than go on without them.
    Routine UpdateAfterMatch();

    /// Closes a fight that the server has opened and that never started, with no result: it costs and pays nothing,
    /// where walking out of it would cost the player's score.
    Routine CallOffCR();

    /// Saves the fight's rounds, unless the player gives up trying.
    Routine UpdateMatchHistory();

    /// Claims the reward for the video after the fight. False when it was not granted.
    Task<bool> UpdateVideoAdsAfterMatch(std::string uniqueToken);

    /// An avatar's latest fights, newest first; none when they cannot be read.
    static Task<std::vector<MatchHistoryData>> GetMatchHistory(std::string characterId);

    std::vector<MatchManagerProgressionModel> progression;
    /// The player's side of each round, as the server replays it.
    std::vector<PlayedRound> playedRounds;
    MatchHistoryData matchHistory;

    // The server's last answers; null until they have come.
    Json afterMatchResult;
    Json afterMatchAdsResult;

    // The totals on the scoreboard, which adds to them as it shows each score.
    int localPoints = 0;
    int localAdvantages = 0;
    int localPenalties = 0;
    int remotePoints = 0;
    int remoteAdvantages = 0;
    int remotePenalties = 0;

private:
    Json Report() const;
};
}
