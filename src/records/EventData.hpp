#pragma once

#include "records/BadgeData.hpp"
#include "records/DateTime.hpp"

#include <memory>
#include <vector>

namespace Ferrowind
{
/// One entrant's standing in a tournament event.
struct EventRankData
{
    std::string _id;
    std::string event_id;
    std::string avatar_id;
    std::string user_id;
    int advantages = 0;
    int avatar_level = 0;
    std::string avatar_name;
    std::string country;
    bool end = false;
    DateTime end_date;
    bool inResult = false; ///< Among the rows on show.
    int lose = 0;
    int matches = 0;
    int penalties = 0;
    int point = 0; ///< Wins on points.
    int rank = 0;
    int count = 0;
    int round = 0;
    int score = 0;
    int draw = 0;
    DateTime start_date;
    int submition = 0; ///< Wins by submission.
    std::string user_name;
    int points = 0;
    int loseSurrender = 0;
    int loseDisconnection = 0;
    int winSurrender = 0;
    int winDisconnection = 0;
    bool claimed = false;
    std::vector<std::string> effects;

    JSON_FIELDS(_id, event_id, avatar_id, user_id, advantages, avatar_level, avatar_name, country, end, end_date,
                inResult, lose, matches, penalties, point, rank, count, round, score, draw, start_date, submition,
                user_name, points, loseSurrender, loseDisconnection, winSurrender, winDisconnection, claimed, effects)
};

/// A tournament event.
struct EventData
{
    std::string _id;
    std::string enviroment;
    std::string event_name;
    bool matchmaking = false;
    DateTime start_date;
    DateTime end_date;
    DateTime show_date;
    DateTime hide_date;
    DateTime current_date; ///< The server's time when it answered.
    int start_level = 0;
    int end_level = 0;
    int event_players = 0; ///< Entrants needed for the rewards to be paid.
    int event_fights = 0;  ///< Fights allowed to each.
    int event_fee = 0;     ///< In checks.
    std::string event_arena;
    int total = 0; ///< Entrants ranked.
    std::vector<EventRankData> ranks;
    std::vector<std::string> place1_rewards;
    std::vector<std::string> place2_rewards;
    std::vector<std::string> place3_rewards;
    std::vector<std::string> place4_rewards;
    std::vector<std::string> placeAll_rewards;
    std::vector<std::string> effects;
    int year = 0;
    std::string season;

    JSON_FIELDS(_id, enviroment, event_name, matchmaking, start_date, end_date, show_date, hide_date, current_date,
                start_level, end_level, event_players, event_fights, event_fee, event_arena, total, ranks,
                place1_rewards, place2_rewards, place3_rewards, place4_rewards, placeAll_rewards, effects, year, season)

    std::vector<std::string> rewards; ///< Worked out for the avatar's own place.
};

using EventPtr = std::shared_ptr<EventData>;
using EventList = std::vector<EventPtr>;

/// An event that an avatar joined.
struct EventAvatarData
{
    std::string board;
    EventPtr data;
    bool claim = false; ///< Its rewards were claimed.

    JSON_FIELDS(board, data, claim)
};

/// The rewards of an event.
struct EventUserData
{
    std::vector<BadgeData> bds;    ///< Badges.
    std::vector<std::string> pack; ///< Pack ids.
    int token = 0;
    int check = 0;
    int pdd = 0;
    int score = 0;
    int xp = 0;
    int xpboost1 = 0;
    int xpboost4 = 0;
    int xpboost1ByLevel = 0; ///< Boosts for the levels that `xp` brought.

    JSON_FIELDS(bds, pack, token, check, pdd, score, xp, xpboost1, xpboost4, xpboost1ByLevel)
};
} // namespace Ferrowind
