#pragma once

#include "fight/MatchManagerModel.hpp"
#include "fight/rules/MatchTables.hpp"

namespace Ferrowind
{
/// All that a fight knows of one side, and the rules by which that changes between clashes.
struct MatchSide
{
    MatchManagerModel model; ///< The live record.
    CardList cards;          ///< The deck; the hand shares its cards.

    // The current round, filled by the clash.
    CardPtr card;                                       ///< The card played; null for none.
    std::optional<MatchManagerClashModel> clashData;    ///< Only when both sides played.
    std::optional<MatchManagerModel> clashResult;       ///< Absent before the first clash.
    std::shared_ptr<CardResolutionData> cardResolution; ///< The winner's row, shared by both sides; null without one.

    std::vector<std::optional<CardType>> types; ///< What it played in each round so far.
    CardList oppnentHand;                       ///< The other hand as it was when this side last played.

    /// Takes one of this side's messages into the live record.
    void Merge(const MatchManagerSyncModel& message, const MatchSide& other);

    /// Ends the fight for this side.
    void Conclude(StateMatch end, bool lost);

    /// The part of the round result that travels.
    MatchManagerModel RoundReport() const;

    /// The card of the hand that it played, capped for the two avatars; null for none.
    CardPtr PlayedCard(const MatchTables& tables, const MatchSide& other) const;

    /// Uses up the played card and gives the hand for the next round: the same, or a fresh draw.
    CardList NextHand(const MatchTables& tables, const MatchSide& other);

    /// After a clash, the message with which this side ends the fight; nothing when it goes on.
    std::optional<MatchManagerSyncModel> FindEnd(const MatchSide& other, int lastRound) const;
    std::optional<MatchManagerSyncModel> FindDisqualification(const MatchSide& other) const;
};

/// The avatar level at which cards are capped: the lower of the two. The second may be unknown.
int CappingLevel(const AvatarData& own, const AvatarData* other);
}
