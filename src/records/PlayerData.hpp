#pragma once

#include "records/BaseData.hpp"
#include "records/RuleData.hpp"

namespace Ferrowind
{
/// The player's experience boosts.
struct PlayerEffectData
{
    EffectData boost;
    EffectData boost4x;
    EffectData boostCard;

    JSON_FIELDS(boost, boost4x, boostCard)
};

/// Tokens for videos: how many were watched in this cycle, and the wait for the next.
struct PlayerTokenAdsData
{
    int count = 0;
    std::int64_t currentTime = 0;
    std::int64_t endTime = 0;

    JSON_FIELDS(count, currentTime, endTime)
};

/// One pack slot and its opening timer.
struct PlayerPackData : RulePackTypeData
{
    std::int64_t currentTime = 0;
    std::int64_t endTime = 0;
    bool unlocking = false; ///< The timer runs.
    bool lastPack = false;

    JSON_FIELDS_AFTER(RulePackTypeData, currentTime, endTime, unlocking, lastPack)
};

using PlayerPackPtr = std::shared_ptr<PlayerPackData>;

/// Progress towards the next accomplishment pack.
struct PlayerAccompData : RuleProgressionAccompData
{
    int current = 0;

    JSON_FIELDS_AFTER(RuleProgressionAccompData, current)
};

struct PlayerPresenceData
{
    std::string Key;
    std::string Value;

    JSON_FIELDS(Key, Value)
};

/// The player's wallet, timers and flags.
struct PlayerData
{
    int Token = 0;
    int Check = 0;
    int PDD = 0;
    bool cn = false;                    ///< One change of name is free.
    bool dn = false;                    ///< The player has chosen a name.
    PlayerEffectData ef;                ///< Boosts.
    PlayerTokenAdsData ts;              ///< Tokens for videos.
    std::vector<PlayerPackPtr> pk;      ///< Pack slots.
    std::optional<PlayerAccompData> ac; ///< Accomplishment; absent until loaded.
    std::vector<std::string> pr;        ///< Packs won in events and not yet opened.
    std::int64_t nad = 0;               ///< Milliseconds left without advertisements.
    std::vector<std::string> listBundlesBought;
    bool starterBundlePopup = false; ///< The starter offer was shown.

    JSON_FIELDS(Token, Check, PDD, cn, dn, ef, ts, pk, ac, pr, nad, listBundlesBought, starterBundlePopup)
};
} // namespace Ferrowind
