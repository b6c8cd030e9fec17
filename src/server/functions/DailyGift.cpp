// The run of daily gifts. What may not happen is answered with the situation, since the game looks for no error here.

#include "records/DailyGiftData.hpp"
#include "records/rules/ProductRules.hpp"
#include "server/dispatch/Functions.hpp"
#include "server/player/Inventory.hpp"
#include "server/player/Packs.hpp"
#include "server/player/Wallet.hpp"
#include "server/store/Schema.hpp"

namespace Ferrowind::Server
{
namespace
{
// One row for each account's run. The columns read by LoadRun and written by OpenDailyGift depend
// on this order.
const RegisterSchema schema("daily_gifts", {R"(
    CREATE TABLE daily_gifts (
        account_id TEXT PRIMARY KEY REFERENCES accounts ON DELETE CASCADE,
        opened INTEGER NOT NULL CHECK (opened > 0),
        started_at INTEGER NOT NULL,
        last_opened_at INTEGER NOT NULL) STRICT)"});

/// A run has no row, and cannot lapse, before its first gift is opened.
DailyGiftData LoadRun(Call& call)
{
    const auto row = call.db.One<std::tuple<int, std::int64_t, std::int64_t>>(
        "SELECT opened, started_at, last_opened_at FROM daily_gifts WHERE account_id = ?", call.account);
    // The tuple fills DailyGiftData in the order of the selected columns. Without a row the start
    // is the present moment, which also becomes the stored start when the first gift is opened.
    return row ? std::make_from_tuple<DailyGiftData>(*row) : DailyGiftData{.timeStart = ToEpochMs(call.now)};
}

/// The wait comes first: a reset never shortens it, and an opening is never answered with the offer of a reset.
DailyGiftSituation SituationOf(const Call& call, const DailyGiftData& run)
{
    const RuleDailyGiftsData& rules = *call.rules.dailyGiftRules;
    const std::int64_t now = ToEpochMs(call.now);
    if (rules.DailyGifts.empty())
        return DailyGiftSituation::NoDailyGift;
    // The rule's times are added to epoch milliseconds. With a last opening at 5000 and a wait of
    // 1000, 5999 is too early and 6000 is not.
    if (now < run.timeLast + rules.TimeToOpen)
        return DailyGiftSituation::NotEnoughTime;
    // The run lapses by the time since its start, not since the latest gift. A run with every gift
    // opened ends here too, so the next line sees only a place that has a gift.
    if (now > run.timeStart + rules.TimeToReset || run.numOpen >= std::ssize(rules.DailyGifts))
        return DailyGiftSituation::ResetDailyGift;
    // The count of opened gifts is also the index of the next one: with NumFree at 2, the gifts at
    // 0 and 1 are free and the one at 2 is not.
    return run.numOpen < rules.NumFree ? DailyGiftSituation::FreeDailyGift : DailyGiftSituation::OpenDailyGift;
}

/// Returns the "itemsAdded" record.
Json Grant(Call& call, const RuleDailyGiftsItemsData& gift)
{
    const auto quantity = static_cast<int>(gift.quantity);
    // A gift that bears the name of a currency goes to the wallet and returns at once. Only other
    // names are looked up as products below.
    for (const auto& [name, code] : giftCurrencies)
    {
        if (gift.item != name)
            continue;
        Wallet::Grant(call, code, quantity);
        return {{name, quantity}};
    }
    if (ProductUtil::GetFilter(*call.data.FindProduct(gift.item)) == ProductFilter::PACKS)
        return {{"packRewards", Packs::Open(call, ProductUtil::GetPackType(gift.item))}};

    Inventory::AddProduct(call, gift.item, quantity);
    // Described after it is added, so that the record can tell of the new holding, with the
    // quantity of this gift set beside it.
    ProductData item = Inventory::DescribeProduct(call, gift.item);
    item.usesIncrementedBy = quantity;
    // The four-times boost is answered under its id with an underscore in front; other products go
    // under their plain id.
    return {{gift.item == ProductId::xpBoost4x ? "_" + gift.item : gift.item, item}};
}

Json GetCurrentDailyGift(Call& call)
{
    const DailyGiftData run = LoadRun(call);
    return {{"UserDailyGifts", run}, {"situation", SituationOf(call, run)}, {"currentTime", ToEpochMs(call.now)}};
}

Json OpenDailyGift(Call& call)
{
    const DailyGiftData run = LoadRun(call);
    if (!CanBeClaimed(SituationOf(call, run)))
        return GetCurrentDailyGift(call);

    // The first opening inserts the row and later ones replace it, keeping the start while the
    // count and the time of the last opening move on. It is written before the situation is read
    // again, so the answer shows the run after this gift.
    call.db.Run("REPLACE INTO daily_gifts VALUES (?, ?, ?, ?)", call.account, run.numOpen + 1, run.timeStart,
                ToEpochMs(call.now));
    Json result = GetCurrentDailyGift(call);
    // "run" still holds the count from before the update. For a first gift the row now says 1,
    // while index 0 picks the gift to grant.
    result["itemsAdded"] = Grant(call, call.rules.dailyGiftRules->DailyGifts.at(run.numOpen));
    return result;
}

Json ResetDailyGift(Call& call)
{
    // Deleting the row is the whole reset, as LoadRun then begins a new run. In any other
    // situation the row stays and the answer just tells how things stand.
    if (SituationOf(call, LoadRun(call)) == DailyGiftSituation::ResetDailyGift)
        call.db.Run("DELETE FROM daily_gifts WHERE account_id = ?", call.account);
    return GetCurrentDailyGift(call);
}

const RegisterFunctions functions({
    {"getCurrentDailyGift", GetCurrentDailyGift},
    {"openDailyGift", OpenDailyGift},
    {"resetDailyGift", ResetDailyGift},
});
}
}
