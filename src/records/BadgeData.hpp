#pragma once

#include "records/Enums.hpp"

#include <string>
#include <vector>

namespace Ferrowind
{
/// A badge that a player holds.
struct BadgeData
{
    /// The id in an empty slot.
    static constexpr const char* none = "none";

    std::string n; ///< The badge's id, which also names its picture and texts.
    int x = 0;     ///< How often it was earned.
    int i = 0;     ///< Its slot, when it is on show.

    JSON_FIELDS(n, x, i)
};

/// All of a player's badges.
struct PlayerBadges
{
    static constexpr int slotCount = 6;

    std::vector<BadgeData> all;
    std::vector<BadgeData> bis; ///< Those on show, by slot.

    JSON_FIELDS(all, bis)
};

/// An entry of the badge catalogue.
struct BadgeInfoData
{
    std::string Id;
    BadgeCategory Category{};
    BadgeType Type{};
    int Order = 0;

    JSON_FIELDS(Id, Category, Type, Order)
};
} // namespace Ferrowind
