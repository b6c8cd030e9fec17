#pragma once

#include "records/BaseData.hpp"
#include "records/Enums.hpp"
#include "records/Json.hpp"

namespace Ferrowind
{
/// A player's run of daily gifts. Times are epoch milliseconds.
struct DailyGiftData
{
    int numOpen = 0;
    std::int64_t timeStart = 0;
    std::int64_t timeLast = 0;

    JSON_FIELDS(numOpen, timeStart, timeLast)
};

/// The server's answer about the daily gift.
struct DailyGiftUserData
{
    DailyGiftData userDailyGifts;
    DailyGiftSituation situation{};
    OrderedMap<std::string, Json> itemsAdded; ///< What the last opening granted.
    std::int64_t currentTime = 0;

    JSON_FIELDS(userDailyGifts, situation, itemsAdded, currentTime)
};

inline bool CanBeClaimed(DailyGiftSituation situation)
{
    return situation == DailyGiftSituation::FreeDailyGift || situation == DailyGiftSituation::OpenDailyGift;
}

/// The names that the currencies have among gifts, and their codes.
inline constexpr std::pair<const char*, const char*> giftCurrencies[] = {
    {"token", CurrencyCode::token}, {"check", CurrencyCode::check}, {"pdd", CurrencyCode::pdd}};
} // namespace Ferrowind
