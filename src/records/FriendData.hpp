#pragma once

#include "records/Fields.hpp"

#include <string>

namespace Ferrowind
{
/// One entry of a player's list of friends.
struct FriendData
{
    std::string backendId;
    std::string displayName; ///< With its country suffix.
    std::string avatarId;    ///< Their current avatar, whose picture stands for them; empty when they have none.
    int avatarLevel = 0;

    bool operator==(const FriendData&) const = default;

    JSON_FIELDS(backendId, displayName, avatarId, avatarLevel)
};
}
