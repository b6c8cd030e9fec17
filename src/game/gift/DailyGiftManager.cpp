/*
 * Sends the daily gift requests through one helper, which offers a retry on failure and turns the
 * reply into a state. Opening a gift also books what it granted into the local inventories and
 * reports it to analytics before the caller gets the state.
 */
#include "game/gift/DailyGiftManager.hpp"

#include "game/backend/ServerCall.hpp"
#include "game/core/EventUtil.hpp"
#include "game/player/PlayerState.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"
#include "texts/daily_gift.hpp"

namespace Ferrowind
{
namespace
{
void ReportCurrencies(const Json& record, const char* source)
{
    // A currency that the record lacks raises no event.
    for (const auto& [name, code] : giftCurrencies)
        if (const auto amount = JsonFind<int>(record, name))
            EventUtil::Analytics::OnEarnedCurrency.Raise(code, *amount, source);
}

void ApplyGift(const Json& result)
{
    const Json& itemsAdded = JsonAt(result, "itemsAdded");
    for (const auto& [name, code] : giftCurrencies)
        ContentUtil::UpdateCurrency(code, JsonGet<int>(itemsAdded, name));
    for (const char* item : {"cardxpboost1", "resetarskps", "xpboost1", "_4xpboost1", "recuperacaobonus1"})
        ContentUtil::AddRewardItemInUserInventory(JsonAt(itemsAdded, item));
    ContentUtil::ApplyRewards(JsonAt(itemsAdded, "packRewards"));

    ReportCurrencies(itemsAdded, "dailyGift");
    // Currencies out of a pack are reported under a source of their own, apart from those granted
    // directly.
    ReportCurrencies(JsonAt(itemsAdded, "packRewards"), "dailyGiftPack");
    AnalyticsUtil::SendDailyGift(result);
}

Task<DailyGiftManager::State> Ask(ServerCall call)
{
    const BackendReply reply = co_await call.OrRetry(Texts::daily_gift::get_daily_gift_fail_token);
    // Without a reply the state is empty, and callers must test for that before reading it.
    co_return reply ? FromJson<DailyGiftManager::State>(reply.result) : std::nullopt;
}
}

Task<DailyGiftManager::State> DailyGiftManager::GetCurrentDailyGift()
{
    return Ask(ServerCall("getCurrentDailyGift"));
}

Task<DailyGiftManager::State> DailyGiftManager::OpenDailyGift()
{
    return Ask(ServerCall("openDailyGift").Apply(ApplyGift));
}

Task<DailyGiftManager::State> DailyGiftManager::ResetDailyGift()
{
    return Ask(ServerCall("resetDailyGift"));
}
}
