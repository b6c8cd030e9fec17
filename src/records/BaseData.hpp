#pragma once

#include "records/Fields.hpp"
#include "records/OrderedMap.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Ferrowind
{
/// The codes of the three currencies.
namespace CurrencyCode
{
inline constexpr const char* token = "TK";
inline constexpr const char* check = "CK";
inline constexpr const char* pdd = "PD";
} // namespace CurrencyCode

/// Amounts by currency code. The first entry is the one that a label shows.
using Prices = OrderedMap<std::string, float>;

/// What the back end knows of any account, item or character.
struct BaseData
{
    std::string backendId; ///< The account's id.
    std::string displayName;
    std::string itemId;         ///< The catalogue's id; a card's reads "<number>_T<tier>".
    std::string itemInstanceId; ///< The id of the one that a player owns.
    std::string itemClass;
    std::string catalogVersion; ///< The catalogue that the item belongs to.
    std::string characterId;
    std::string characterName;
    std::string type;
    int remainingUses = 0;
    OrderedMap<std::string, int> virtualCurrencyPrices;

    JSON_FIELDS(backendId, displayName, itemId, itemInstanceId, itemClass, catalogVersion, characterId, characterName,
                type, remainingUses, virtualCurrencyPrices)
};

/// The signed-in account.
struct AuthData : BaseData
{
};

/// A timed effect or boost. Times are milliseconds, and `end - current` is what remains.
struct EffectData
{
    int count = 0; ///< Stacks earned, or uses left.
    std::int64_t end = 0;
    std::int64_t current = 0;
    bool active = false;
    bool normal = false; ///< The normal interval applies, not the extended one.
    bool adsShow = false;
    bool adsSee = false;

    JSON_FIELDS(count, end, current, active, normal, adsShow, adsSee)
};
} // namespace Ferrowind
