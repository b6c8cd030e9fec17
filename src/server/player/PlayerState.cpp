/*
 * Stores an account's timers as one JSON text with the time of saving, and needs no background
 * work to keep them running. `Load` adds the time that has passed since the save, and `Save` makes
 * the call's time the new starting point. A state should therefore be loaded and saved within the
 * same call, or the time between is lost.
 */
#include "server/player/PlayerState.hpp"

#include "server/store/Schema.hpp"

namespace Ferrowind::Server
{
namespace
{
const RegisterSchema schema("player_state", {R"(
    CREATE TABLE player_state (
        account_id TEXT PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
        state TEXT NOT NULL,
        saved_at INTEGER NOT NULL) STRICT)"});

void Advance(PlayerState& state, std::int64_t elapsed)
{
    // Stops at the end: 50 of 120 with 100 elapsed gives 120, not 150.
    const auto run = [&](std::int64_t& current, std::int64_t end) { current = std::min(current + elapsed, end); };
    for (EffectData* boost : {&state.effects.boost, &state.effects.boost4x, &state.effects.boostCard})
    {
        run(boost->current, boost->end);
    }
    // This one counts down what is left, unlike the others, and stops at 0.
    state.noAdsLeft = std::max<std::int64_t>(state.noAdsLeft - elapsed, 0);
    run(state.tokenAds.currentTime, state.tokenAds.endTime);
    for (PlayerPackData& pack : state.packs)
    {
        if (pack.unlocking)
        {
            run(pack.currentTime, pack.endTime);
        }
    }
}
}

PlayerState PlayerState::Load(Call& call)
{
    auto row = call.db.One<std::tuple<std::string, DateTime>>(
        "SELECT state, saved_at FROM player_state WHERE account_id = ?", call.account);
    if (!row)
    {
        // A new account starts at the first accomplishment, and nothing is stored until `Save`.
        return {.accomplishment = {call.rules.progressionRules->accompProgression.front()}};
    }
    auto& [text, savedAt] = *row;
    PlayerState state = call.server.playerStates.Read(call.account, std::move(text));
    // A clock that was set back counts as no time passed, so timers never run backwards.
    Advance(state, std::max<std::int64_t>((call.now - savedAt).count(), 0));
    return state;
}

void PlayerState::Save(Call& call) const
{
    std::string text = ToJsonText(*this);
    call.db.Run("INSERT INTO player_state VALUES (?, ?, ?) "
                "ON CONFLICT DO UPDATE SET state = excluded.state, saved_at = excluded.saved_at",
                call.account, text, call.now);
    // Every member is in the text, and each reads back as it was written.
    call.server.playerStates.Keep(call.account, std::move(text), *this);
}
}
