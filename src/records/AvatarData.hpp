#pragma once

#include "records/EventData.hpp"
#include "records/ProductData.hpp"

namespace Ferrowind
{
/// Attribute points.
struct AvatarAttributeData
{
    int tc = 0; ///< Technique.
    int en = 0; ///< Energy.
    int st = 0; ///< Strength.
    int fl = 0; ///< Flexibility.
    int rs = 0; ///< Resistance.

    int Sum() const { return tc + en + st + fl + rs; }
    bool operator==(const AvatarAttributeData&) const = default;

    JSON_FIELDS(tc, en, st, fl, rs)
};

struct AvatarEffectData
{
    EffectData rest; ///< Recovery after fights.

    JSON_FIELDS(rest)
};

/// The pack that experience fills at the top level. It opens when `current` reaches `xp`.
struct AvatarPackData
{
    std::string type;
    int xp = 0;
    int current = 0;

    JSON_FIELDS(type, xp, current)
};

struct AvatarContentData
{
    AvatarAttributeData at;
    int xp = 0;                                 ///< Experience, a running total.
    int lv = 0;                                 ///< Level.
    int vs = 0;                                 ///< Version.
    int tp = 0;                                 ///< Body: 0 lean, 1 heavy, 2 strong.
    int gd = 0;                                 ///< Gender: 0 male, 1 female.
    AvatarEffectData ef;                        ///< Timed effects.
    std::optional<AvatarPackData> xc;           ///< The top-level pack being filled.
    int xr = 0;                                 ///< Top-level packs earned so far.
    std::optional<std::vector<std::string>> em; ///< Emotes taken into fights; absent until chosen.
    std::optional<std::vector<std::string>> tm; ///< Quick-chat texts taken into fights; absent until chosen.
    std::optional<std::string> dn;              ///< The name, when it is no longer `characterName`.
    bool gi = true;                             ///< Wears the gi.
    ProductList iv;                             ///< Cosmetic items worn.
    std::vector<EventAvatarData> ev;            ///< Events joined.
    std::vector<std::string> seen;              ///< Events whose result the player has seen.
    std::vector<std::string> et;                ///< Carried, not read.
    std::string id;                             ///< The catalogue avatar's id.
    Prices prices;

    JSON_FIELDS(at, xp, lv, vs, tp, gd, ef, xc, xr, em, tm, dn, gi, iv, ev, seen, et, id, prices)
};

/// One fighter: a player's, the catalogue's or the computer's.
struct AvatarData : BaseData
{
    float energy = 0; ///< Set when a fight starts and spent by its clashes.
    AvatarContentData content;

    JSON_FIELDS_AFTER(BaseData, energy, content)
};

using AvatarPtr = std::shared_ptr<AvatarData>;
using AvatarList = std::vector<AvatarPtr>;
} // namespace Ferrowind
