#pragma once

#include "engine/Api.hpp"
#include "records/CardData.hpp"
#include "records/MatchHistoryData.hpp"

namespace Ferrowind
{
class CombatEndUI;
class EnergyGraphUI;
class PlayerProfileClashUI;

/// The name of the player's avatar in that fight; empty when they no longer have it.
std::string OwnFighterName(const MatchHistoryData& fight);

/// One side's three boxes of the scoreboard: what it had before a round, and what that round added.
class MatchAnalyticsScoreUI : public Component
{
public:
    /// The end page has no round.
    void SetProperties(const MatchHistoryRoundInfo& before, const MatchHistoryRoundInfo* round);

    void Describe(Fields& fields) override;

private:
    Ref<Text> scoreText;
    Ref<Text> scoreModifierText;
    Ref<Text> advantageText;
    Ref<Text> advantageModifierText;
    Ref<Text> penaltyText;
    Ref<Text> penaltyModifierText;
};

/// One side's column of the table that works out a clash.
class MatchAnalyticsBuildUI : public Component
{
public:
    /// The card's power shows when there was a card, and the rest when there was a clash.
    void SetProperties(const MatchHistoryRoundInfo& round, bool hasCard, bool hasClash);

    void Describe(Fields& fields) override;

private:
    Ref<Text> initialCPText;
    Ref<Text> clashBonusText;
    Ref<Text> energyModifierText;
    Ref<Text> finalCPText;
};

/// Replays a stored fight: a page for each round, with both cards, their figures and the score, and then its end.
class MatchAnalyticsUI : public Component
{
public:
    void SetProperties(MatchHistoryData historyData);

    void Describe(Fields& fields) override;

private:
    /// One side's half of the screen, and its rounds.
    struct Side
    {
        Ref<PlayerProfileClashUI> profile;
        Ref<MatchAnalyticsScoreUI> score;
        Ref<MatchAnalyticsBuildUI> build;
        Ref<Widget> cardContent;
        Ref<Widget> finalResult; ///< Says that this side gave up.
        std::vector<MatchHistoryRoundInfo> rounds;

        /// The score and energy of all rounds before `turn`, added up.
        MatchHistoryRoundInfo Before(int turn) const;
    };

    void NextTurn() { FillTurn(turn + 1); }
    void PrevTurn() { FillTurn(turn - 1); }
    void OpenAttributes();

    void FillTurn(int page);
    void ShowEnd();
    void ShowHeading();
    void ShowSurrender();
    void ShowClash();
    void ShowCard(const Side& side, const CardPtr& card, bool nothingHappens);
    void ShowPenaltyCard(const Side& side);
    int RoundCount() const { return std::ssize(player.rounds); }

    Side player;
    Side opponent;
    Ref<Text> turnValueText;
    Ref<Widget> separator;
    Ref<Text> turnPositionText;
    Ref<Text> turnPositionUpDownText;
    Ref<Text> turnGrade;
    Ref<Widget> middle;
    Ref<Widget> tableObs;
    Ref<Text> tableObsText;
    Ref<EnergyGraphUI> graph;
    Ref<CombatEndUI> combatEndUI;
    Ref<Widget> btnPrev;
    Ref<Widget> btnNext;

    MatchHistoryData matchHistoryData;
    int turn = 0; ///< The page: a round counted from 0, or the number of rounds for the end.
};
}
