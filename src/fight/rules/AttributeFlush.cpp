/*
 * Lowers an avatar's attributes when their sum exceeds the other side's by more than the tolerated
 * gap and the lower of the two levels is within the limit. The excess is split in proportion to
 * attribute size, and the values before and after are returned.
 */
#include "fight/rules/AttributeFlush.hpp"

#include <cmath>

namespace Ferrowind
{
namespace
{
constexpr int energyFloor = 9;

struct Share
{
    int* attribute;
    float amount = 0;
};

void TakeAway(AvatarAttributeData& points, int excess)
{
    std::array<Share, 5> shares = {{{&points.en}, {&points.fl}, {&points.rs}, {&points.tc}, {&points.st}}};
    for (Share& share : shares)
    {
        share.amount =
            static_cast<float>(*share.attribute) / static_cast<float>(points.Sum()) * static_cast<float>(excess);
    }

    Share& energy = shares.front();
    // What the floor keeps in energy falls on the other four: with energy 12 and a share of 5,
    // energy gives 3 and the others 0.5 more each.
    if (const float spared = energy.amount - static_cast<float>(points.en - energyFloor); spared > 0)
    {
        energy.amount = static_cast<float>(points.en - energyFloor);
        for (Share& share : std::span(shares).subspan(1))
        {
            share.amount += spared / 4;
        }
    }

    std::ranges::stable_sort(shares, std::greater(), &Share::amount);
    for (const Share& share : shares)
    {
        // Rounding up could take too much, so the remaining excess caps each step: shares 2.1,
        // 1.4, 1.4, 1.4, 0.7 of 7 take 3, 2, 2, 0, 0.
        const int taken = std::min(std::max(static_cast<int>(std::ceil(share.amount)), 1), excess);
        *share.attribute -= taken;
        excess -= taken;
    }
}
}

AttributeFlush FlushAttributes(const RuleAvatarData& rules, AvatarData& avatar, const AvatarData& other)
{
    const AvatarAttributeData before = avatar.content.at;
    const int excess = before.Sum() - other.content.at.Sum() - rules.flushSkp;
    if (std::min(avatar.content.lv, other.content.lv) <= rules.maxFlushSkpLevel && excess > 0)
    {
        TakeAway(avatar.content.at, excess);
    }
    return {before, avatar.content.at};
}
}
