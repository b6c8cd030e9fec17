#pragma once

#include "game/core/Manager.hpp"
#include "records/BadgeData.hpp"

namespace Ferrowind
{
/// Holds the catalogue of badges, and asks the server which of them a player has and shows.
class BadgeManager : public Manager<BadgeManager>
{
public:
    Routine InitializeCR();

    const std::vector<BadgeInfoData>& InfoData() const { return infoData; }

    // These two show no dialog, and give nothing after a failure.
    static Task<std::optional<PlayerBadges>> GetAvaliableBadges(std::string userId);
    /// `badges` is by slot, with `BadgeData::none` for an empty one.
    static Task<std::optional<PlayerBadges>> InstallBadges(std::vector<BadgeData> badges);

private:
    Routine GetInfos();

    std::vector<BadgeInfoData> infoData;
};
}
