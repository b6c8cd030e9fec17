#pragma once

#include "records/Fields.hpp"

#include <optional>
#include <string>
#include <vector>

namespace Ferrowind
{
/// How an avatar's fights of one season ended.
struct RankStatisticsData
{
    int statisticSubmition = 0; ///< Wins by submission.
    int statisticPoint = 0;     ///< Wins on points.
    int statisticDefeat = 0;
    int statisticDraw = 0;
    int statisticRound = 0;
    int statisticPenalties = 0;
    int statisticAdvantages = 0;
    int statisticLoseDisconnection = 0;
    int statisticLoseSurrender = 0;
    int statisticWinSurrender = 0;
    int statisticWinDisconnection = 0;

    // Forfeits count as the fights they ended; every screen counts with these.
    int Wins() const { return statisticSubmition + statisticPoint + statisticWinSurrender + statisticWinDisconnection; }
    int Defeats() const { return statisticDefeat + statisticLoseSurrender + statisticLoseDisconnection; }
    int Fights() const { return Wins() + Defeats() + statisticDraw; }

    template <class Visitor>
    void VisitFields(Visitor& visit)
    {
        visit("submition", statisticSubmition);
        visit("point", statisticPoint);
        visit("lose", statisticDefeat);
        visit("draw", statisticDraw);
        visit("round", statisticRound);
        visit("penalties", statisticPenalties);
        visit("advantages", statisticAdvantages);
        visit("loseDisconnection", statisticLoseDisconnection);
        visit("loseSurrender", statisticLoseSurrender);
        visit("winSurrender", statisticWinSurrender);
        visit("winDisconnection", statisticWinDisconnection);
    }
};

/// One row of a rank board.
struct RankAvatarData
{
    std::string userId;
    std::string userName;
    std::string userCountry;
    std::string avatarId;
    std::string avatarName;
    int avatarLevel = 0;
    std::string country;
    int score = 0;
    int rank = 0;
    int matches = 0;
    RankStatisticsData statistics;
    bool inResult = false; ///< On the page that was asked for.

    template <class Visitor>
    void VisitFields(Visitor& visit)
    {
        visit("user_id", userId);
        visit("user_name", userName);
        visit("user_country", userCountry);
        visit("avatar_id", avatarId);
        visit("avatar_name", avatarName);
        visit("avatar_level", avatarLevel);
        visit("country", country);
        visit("score", score);
        visit("rank", rank);
        visit("matches", matches);
        visit("statistics", statistics);
        visit("inResult", inResult);
    }
};

/// One page of a rank board.
struct RankData
{
    std::string board;
    std::vector<RankAvatarData> list;
    std::optional<RankAvatarData> current; ///< The asking avatar's row.

    JSON_FIELDS(board, list, current)
};
} // namespace Ferrowind
