#pragma once

#include "records/Fields.hpp"

#include <string>
#include <vector>

namespace Ferrowind
{
/// A place that a player's public profile names; its country code may be empty.
struct FriendLocation
{
    std::string countryCode;

    bool operator==(const FriendLocation&) const = default;

    JSON_FIELDS(countryCode)
};

/// One entry of a player's list of friends.
struct FriendData
{
    std::string backendId;
    std::string displayName; ///< With its country suffix.
    std::string avatarId;    ///< Their current avatar, whose picture stands for them; empty when they have none.
    int avatarLevel = 0;
    std::vector<FriendLocation> locations; ///< Of their public profile, the first one first.

    bool operator==(const FriendData&) const = default;

    JSON_FIELDS(backendId, displayName, avatarId, avatarLevel, locations)
};
}
