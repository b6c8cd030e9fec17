#pragma once

#include "records/BaseData.hpp"
#include "records/Enums.hpp"

namespace Ferrowind
{
/// What a card asks for and what it does in a clash.
struct CardAttributeData
{
    int lr = 0;                ///< Avatar level required.
    float ec = 0;              ///< Energy that playing it consumes.
    float ed = 0;              ///< Energy that it drains from the opponent.
    AttributeRequirement ar{}; ///< The attribute required...
    int av = 0;                ///< ...and the value that it must reach.
    int ml = 0;                ///< Card level that unlocks this tier.
    int mu = 0;                ///< Uses that unlock this tier.
    float ca = 0;              ///< Attack multiplier.
    Situation st{};
    Position ps{};
    CardType tp{};
    int rl = 0;                ///< Carried, not read.
    AttributeRequirement at{}; ///< The attribute that colours the card.
    int fl = 0;                ///< Weight of flexibility in the attack.
    int tc = 0;                ///< Weight of technique.
    int sg = 0;                ///< Weight of strength.
    int cl = 0;                ///< Camera way-point when the card loses.
    int cw = 0;                ///< Camera way-point when it wins.

    JSON_FIELDS(lr, ec, ed, ar, av, ml, mu, ca, st, ps, tp, rl, at, fl, tc, sg, cl, cw)
};

/// What follows when a card wins a clash at one level of success.
struct CardResolutionData
{
    Situation ns{};            ///< Next situation.
    Position np{};             ///< The winner's next position; `All` keeps it.
    Position na{};             ///< The loser's next position; `All` keeps it.
    int ga = 0;                ///< Points to the winner.
    int av = 0;                ///< Advantages to the winner.
    int ap = 0;                ///< Points to the loser.
    int aa = 0;                ///< Advantages to the loser.
    SuccessRateAnimation va{}; ///< Shown to the winner.
    SuccessRateAnimation la{}; ///< Shown to the loser.
    int ch = 0;                ///< 1 when the chance game follows.
    int sr = 0;                ///< The level of success that the row was picked for.

    JSON_FIELDS(ns, np, na, ga, av, ap, aa, va, la, ch, sr)
};

/// Uses counted towards each tier of a card.
struct CardStatisticData
{
    static constexpr int tierCount = 7;

    int t0 = 0;
    int t1 = 0;
    int t2 = 0;
    int t3 = 0;
    int t4 = 0;
    int t5 = 0;
    int t6 = 0;

    /// Throws `std::out_of_range` for a tier that does not exist.
    int& Uses(int tier) { return *std::array{&t0, &t1, &t2, &t3, &t4, &t5, &t6}.at(tier); }
    int Uses(int tier) const { return std::array{t0, t1, t2, t3, t4, t5, t6}.at(tier); }

    JSON_FIELDS(t0, t1, t2, t3, t4, t5, t6)
};

struct CardContentData
{
    std::shared_ptr<CardAttributeData> at; ///< Shared with the catalogue; null until a bare card is completed.
    std::vector<CardResolutionData> rs;    ///< By level of success.
    int xp = 0;                            ///< Experience, a running total.
    int lv = 0;                            ///< Level.
    int pm = 0;                            ///< 1 for a premium card.
    std::string id;
    Prices prices;

    JSON_FIELDS(at, rs, xp, lv, pm, id, prices)

    int vs = 0;                          ///< Version.
    std::optional<CardStatisticData> st; ///< Uses; the inventory's reader fills them in.
};

/// One card of the catalogue, an inventory or a deck. A hand shares its cards with the deck.
struct CardData : BaseData
{
    int repeat = 0;                       ///< Uses left in this fight.
    int max = 0;                          ///< Uses allowed in a fight.
    bool infinity = false;                ///< Never used up.
    std::optional<std::array<int, 2>> cp; ///< The card's level, then that level capped by the avatar's.
    CardContentData content;

    JSON_FIELDS_AFTER(BaseData, repeat, max, infinity, cp, content)

    // Working flags of the card screens.
    bool invalid = false;       ///< This avatar may not use it.
    bool upgrade = false;       ///< It can be levelled up.
    bool tierUpgrade = false;   ///< Its next tier can be unlocked.
    bool inventory = false;     ///< The player owns it.
    bool hand = false;          ///< It is in the current avatar's hand.
    bool tierUnlockble = false; ///< Its tier is open to this avatar.
    bool fix = false;           ///< It cannot be swapped out.
};

using CardPtr = std::shared_ptr<CardData>;
using CardList = std::vector<CardPtr>;
} // namespace Ferrowind
