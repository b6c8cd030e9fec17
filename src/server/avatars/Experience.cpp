/*
 * Turns gained experience into levels until the top one, where a pack in `xc` takes over as the
 * avatar's bar.
 */
#include "server/avatars/Experience.hpp"

#include "records/rules/ProductRules.hpp"
#include "server/player/Inventory.hpp"

namespace Ferrowind::Server::Experience
{
int Grant(Call& call, AvatarContentData& avatar, int xp)
{
    // A pack exists only from the top level on. It may be filled beyond its size here, as nothing
    // in this function opens it.
    if (avatar.xc)
    {
        avatar.xc->current += xp;
        return 0;
    }

    const RuleProgressionData& progression = *call.rules.progressionRules;
    const int oldLevel = avatar.lv;
    avatar.xp += xp;
    avatar.lv = std::max(oldLevel, RuleUtil::AvatarLevelAt(call.rules, avatar.xp));
    if (const RuleProgressionAvatarData& top = progression.avatarProgression.back(); avatar.lv == top.level)
    {
        // What exceeds the top level starts the pack: if that level needs 1000, a gain of 80 at
        // 950 leaves `xp` at 1000 and the pack at 30.
        avatar.xc = NextPack(call.rules, avatar, std::max(avatar.xp - top.xp, 0));
        avatar.xp = top.xp;
    }

    // Going from level 3 to 5 counts 4 and 5.
    const auto isNew = [&](int level) { return level > oldLevel && level <= avatar.lv; };
    const auto boosts = static_cast<int>(std::ranges::count_if(progression.bonus2XPLevelUp, isNew));
    if (boosts > 0)
    {
        Inventory::AddProduct(call, ProductId::xpBoost, boosts);
    }
    return boosts;
}

int Progress(const AvatarContentData& avatar)
{
    return avatar.xc ? avatar.xc->current : avatar.xp;
}

int BarWidth(const RuleData& rules, const AvatarContentData& avatar)
{
    const RuleProgressionAvatarData* level = RuleUtil::FindAvatarLevel(rules, avatar.lv);
    const RuleProgressionAvatarData* next = RuleUtil::FindAvatarLevel(rules, avatar.lv + 1);
    return level && next ? next->xp - level->xp : NextPack(rules, avatar, 0).xp;
}

AvatarPackData NextPack(const RuleData& rules, const AvatarContentData& avatar, int current)
{
    const auto& rows = rules.progressionRules->avatarPackProgression;
    // The rows repeat: with four of them, a count of 5 gives row 1.
    const RuleProgressionAvatarPackData& row = rows[static_cast<std::size_t>(avatar.xr) % rows.size()];
    return {row.type, row.xp, current};
}
}
