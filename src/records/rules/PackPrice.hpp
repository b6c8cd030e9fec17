#pragma once

#include "base/Numbers.hpp"
#include "records/PlayerData.hpp"

namespace Ferrowind::PackUtil
{
inline std::int64_t TimeLeft(const PlayerPackData& pack)
{
    return pack.unlocking ? std::max<std::int64_t>(pack.endTime - pack.currentTime, 0) : pack.openTime;
}

inline bool IsReady(const PlayerPackData& pack)
{
    return pack.unlocking && TimeLeft(pack) == 0;
}

/// The tokens that open a slot's pack at once: the share of its whole price that is still to be waited for.
inline int TokenPrice(const PlayerPackData& pack)
{
    const double price = static_cast<double>(pack.tokenToOpen * TimeLeft(pack)) / static_cast<double>(pack.openTime);
    return Numbers::Round(static_cast<float>(price));
}
}
