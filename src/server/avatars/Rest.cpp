/*
 * Counts an avatar's charges up over elapsed time and down with each spending, with `current` as
 * the progress towards the next charge.
 */
#include "server/avatars/Rest.hpp"

namespace Ferrowind::Server::Rest
{
void Refill(const RuleData& rules, EffectData& rest)
{
    const RuleProgressionEffectData& settings = rules.progressionRules->xpRestSettings;
    rest = {.count = settings.max, .end = settings.normalTime, .active = true, .normal = true};
}

void Advance(const RuleData& rules, EffectData& rest, std::chrono::milliseconds elapsed)
{
    const RuleProgressionEffectData& settings = rules.progressionRules->xpRestSettings;
    rest.current += std::max<std::int64_t>(elapsed.count(), 0);
    // With 100 per charge, a `current` of 250 adds two charges and keeps 50.
    while (rest.count < settings.max && rest.current > rest.end)
    {
        rest = {.count = rest.count + 1,
                .end = settings.normalTime,
                .current = rest.current - rest.end,
                .active = true,
                .normal = true};
    }
    // Time beyond full charges is dropped.
    if (rest.count >= settings.max)
    {
        Refill(rules, rest);
    }
}

bool Spend(const RuleData& rules, EffectData& rest)
{
    if (rest.count <= 0)
    {
        return false;
    }
    if (--rest.count == 0)
    {
        // The progress made so far is kept, and only the goal changes to the extended time.
        rest = {.end = rules.progressionRules->xpRestSettings.extendedTime, .current = rest.current, .adsShow = true};
    }
    return true;
}
}
