#pragma once

#include "game/core/Manager.hpp"
#include "records/AvatarData.hpp"

namespace Ferrowind
{
/// Holds the avatar in play.
class AvatarManager : public Manager<AvatarManager>
{
public:
    void Initialize() {}

    /// Null while the player has none.
    const AvatarPtr& CurrentAvatar() const { return currentAvatar; }

    AvatarPtr currentAvatar;
    std::vector<std::string> cardsInAvatarInventory; ///< The ids of the cards in its hands.
};
}
