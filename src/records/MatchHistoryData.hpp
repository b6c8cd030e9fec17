#pragma once

#include "records/Enums.hpp"

#include <string>
#include <vector>

namespace Ferrowind
{
/// One round of one side.
struct MatchHistoryRoundInfo
{
    int rd = 0;           ///< Round number.
    std::string id;       ///< The card played; empty for none.
    int lv = 0;           ///< Its level.
    int xp = 0;           ///< Its experience; -1 without a card.
    int pm = 0;           ///< Its premium flag; -1 without a card.
    float cp = 0;         ///< The clash's card build; -1 without a clash.
    float fcp = 0;        ///< The clash's final power.
    float cb = 0;         ///< The clash's bonus.
    float ef = 0;         ///< The clash's energy factor.
    int sr = 0;           ///< Level of success.
    int sc = 0;           ///< Points.
    int ad = 0;           ///< Advantages.
    int pn = 0;           ///< Penalties.
    float ec = 0;         ///< Energy.
    Situation sn{};       ///< After the round.
    Position ps{};        ///< After the round.
    ResolutionMatch rr{}; ///< The round's result.

    JSON_FIELDS(rd, id, lv, xp, pm, cp, fcp, cb, ef, sr, sc, ad, pn, ec, sn, ps, rr)
};

/// One past fight. Fields that start with `p` are the player's, those with `o` the opponent's; then `st`, `tc`,
/// `fl`, `en` and `rs` are the avatar's attributes and `tp` its body.
struct MatchHistoryData
{
    std::string pAId; ///< Avatar id.
    int pLvl = 0;
    int pst = 0;
    int ptc = 0;
    int pfl = 0;
    int pen = 0;
    int prs = 0;
    int ptp = 0;
    std::string oName;
    std::string oId;
    std::string oAId;
    std::string oAName;
    int oLvl = 0;
    std::string oCountry;
    int ost = 0;
    int otc = 0;
    int ofl = 0;
    int oen = 0;
    int ors = 0;
    int otp = 0;
    std::string dt;       ///< The date, "dd/MM/yyyy".
    StateMatch st{};      ///< How the fight ended.
    ResolutionMatch rs{}; ///< The player's result.
    std::vector<MatchHistoryRoundInfo> pRoundInfo;
    std::vector<MatchHistoryRoundInfo> oRoundInfo;

    JSON_FIELDS(pAId, pLvl, pst, ptc, pfl, pen, prs, ptp, oName, oId, oAId, oAName, oLvl, oCountry, ost, otc, ofl, oen,
                ors, otp, dt, st, rs, pRoundInfo, oRoundInfo)
};
} // namespace Ferrowind
