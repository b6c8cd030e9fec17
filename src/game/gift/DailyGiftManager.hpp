#pragma once

#include "game/core/Manager.hpp"
#include "records/DailyGiftData.hpp"

namespace Ferrowind
{
/// Asks the server about the run of daily gifts, of which the game keeps no copy. Each operation gives the state after
/// it, or nothing when the player gave up after a failure.
class DailyGiftManager : public Manager<DailyGiftManager>
{
public:
    using State = std::optional<DailyGiftUserData>;

    Routine InitializeCR() { co_await EndOfFrame(); }

    static Task<State> GetCurrentDailyGift();
    /// What it grants is in the inventories by the time that it ends.
    static Task<State> OpenDailyGift();
    static Task<State> ResetDailyGift();
};
}
