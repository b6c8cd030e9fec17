#pragma once

#include "records/AvatarData.hpp"
#include "records/CardData.hpp"

namespace Ferrowind
{
/// One side's values in one clash.
struct MatchManagerClashModel
{
    float lv = 0; ///< The bonus of the card's level.
    float at = 0; ///< Attack.
    float ab = 0; ///< The build with the stance bonus.
    float os = 0; ///< The avatar's resistance sum.
    float cb = 0; ///< Card build: `lv + at + os`.
    float ls = 0; ///< The stance bonus alone.
    float ef = 0; ///< Energy factor.
    float em = 0; ///< What fatigue takes off.
    float fp = 0; ///< Final performance, which decides the clash.

    JSON_FIELDS(lv, at, ab, os, cb, ls, ef, em, fp)
};

/// One side of a fight. The same record is its live state, the result of one of its rounds, and, partly filled, the
/// message that announces a phase. Scores are totals in the first and gains in the other two.
struct MatchManagerModel
{
    std::string userId;
    std::string nickName;
    int actorNumber = 0; ///< Its seat in the relay room.
    bool isLocal = false;
    std::optional<std::string> cd; ///< The id of the card played this round.
    int pt = 0;                    ///< Points.
    int av = 0;                    ///< Advantages.
    int ap = 0;                    ///< Points that the winner's row gave the loser.
    int aa = 0;                    ///< Advantages that the winner's row gave the loser.
    int pn = 0;                    ///< Penalties.
    int rp = 0;                    ///< Season rank score.
    bool fz = false;               ///< Lost by submission.
    bool sd = false;               ///< Surrendered.
    bool df = false;               ///< Disqualified.
    bool dc = false;               ///< Left, or lost its connection.
    int rd = 0;                    ///< The round in play, from 1.
    float ch = 0;                  ///< Carried, not read.
    bool ic = false;               ///< The chance game is open.
    float cv = 0;                  ///< The value reached in the chance game.
    bool dp = false;               ///< Penalised for defending three rounds running.
    bool np = false;               ///< Penalised for playing no card.
    int pa = 0;                    ///< Advantages that its penalty gave the opponent.
    int pp = 0;                    ///< Points that its penalty gave the opponent.
    bool no = false;               ///< The round changed its position.
    bool na = false;               ///< It won the round and advantages with it.
    bool wp = false;               ///< It won the round and points with it.
    bool ns = false;               ///< The round changed the situation.
    bool wn = false;               ///< Won the round or, at the end, the fight.
    bool hc = false;               ///< The two cards met in a clash.
    std::string ct;                ///< Country code, in lower case.
    AvatarPtr at;                  ///< The fight's own copy of the avatar; null while an opponent is unknown.
    CardList cs;                   ///< The hand.
    std::optional<std::vector<std::string>> pk; ///< Carried, not read.
    StateMatch et{};                            ///< The phase after the clash: `EndRound` or `StartChance`.
    StateMatch st{};                            ///< The phase that it is in.
    ResolutionMatch rs{};                       ///< The fight's result.
    Situation sn{};
    Position ps{};
    ResolutionMatch rr{};                     ///< The round's result.
    std::optional<MatchManagerClashModel> cm; ///< Carried, not read.
    int sr = 0;                               ///< The winner's grade, 0 being the best; -1 when nobody won.
    float ec = 0;                             ///< Energy spent in the round.

    JSON_FIELDS(userId, nickName, actorNumber, isLocal, cd, pt, av, ap, aa, pn, rp, fz, sd, df, dc, rd, ch, ic, cv, dp,
                np, pa, pp, no, na, wp, ns, wn, hc, ct, at, cs, pk, et, st, rs, sn, ps, rr, cm, sr, ec)
};

/// The message of one phase.
struct MatchManagerSyncModel
{
    StateMatch state{};
    MatchManagerModel data;
};

/// One side's finished round, kept for the settlement.
struct MatchManagerProgressionModel
{
    std::string characterId;
    int round = 0;
    CardPtr card;
    std::optional<MatchManagerModel> model;
    std::optional<MatchManagerClashModel> clash;
};

constexpr bool IsEndState(StateMatch state)
{
    return state > StateMatch::NewRound;
}

/// From the lobby to the last round: while leaving means losing.
constexpr bool IsFighting(StateMatch state)
{
    return state >= StateMatch::Lobby && state <= StateMatch::NewRound;
}
}
