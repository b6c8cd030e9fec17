#pragma once

#include "records/PlayerData.hpp"
#include "server/dispatch/Call.hpp"

namespace Ferrowind::Server
{
/// The calling account's boosts, packs and timers, in the form in which the game gets them. Every timer holds what
/// has elapsed and its whole length, and `Load` brings those that run up to now.
struct PlayerState
{
    static PlayerState Load(Call& call);

    void Save(Call& call) const;

    PlayerEffectData effects;
    PlayerTokenAdsData tokenAds;
    std::vector<PlayerPackData> packs;
    int packsWon = 0; ///< The place in the cycle of victory packs.
    PlayerAccompData accomplishment;
    int accomplishments = 0;             ///< The place in the cycle of accomplishments.
    std::vector<std::string> eventPacks; ///< Won in events and not yet opened.
    std::int64_t noAdsLeft = 0;          ///< Milliseconds.

    JSON_FIELDS(effects, tokenAds, packs, packsWon, accomplishment, accomplishments, eventPacks, noAdsLeft)
};

inline bool IsRunning(const EffectData& effect)
{
    return effect.current < effect.end;
}
}
