/*
 * Reports the use to the analytics, in PVP only and once however many attempts follow, and then
 * sends the card up to four times. Each failure, even the last, is followed by a pause of 3 real
 * seconds, so false comes after 12 seconds at the earliest.
 */
#include "game/combat/controller/CardUpload.hpp"

#include "game/combat/Fight.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/player/analytics/AnalyticsManager.hpp"

namespace Ferrowind::CardUpload
{
using namespace Fight;

namespace
{
constexpr int mostAttempts = 4;
constexpr float retrySeconds = 3;

void ReportUse(const CardPtr& card)
{
    const AvatarData& avatar = *Side(true).model.at;
    Analytics::Report("CardUsedInCombat", {{"CardID", card ? card->itemId : "Skip turn"},
                                           {"avatarId", avatar.characterId},
                                           {"avatarName", avatar.characterName}});
}
}

Task<bool> UpdateCardInMatch(CardPtr card)
{
    if (Match().Type() == TypeMatch::PVP)
        ReportUse(card);

    // Made once, before the loop, so that each attempt carries the same token and a repeat can be
    // told from a second use.
    const std::string token = SystemUtil::UniqueToken();
    for (int attempt = 0; attempt < mostAttempts; ++attempt)
    {
        if (co_await Match().GetProgression().UpdateCardInMatch(token, card))
            co_return true;
        co_await RealSeconds(retrySeconds);
    }
    co_return false;
}
}
