// The schedule of events.

#include "records/data/Checks.hpp"

#include <set>

namespace Ferrowind::Checks
{
namespace
{
// The type must equal one of the given names in full, and an amount of 0 or less fails.
bool IsAmountOf(const EventReward& reward, std::initializer_list<std::string_view> types)
{
    return std::ranges::count(types, reward.type) > 0 && reward.Amount() > 0;
}

bool IsKnownReward(const GameData& data, const std::optional<EventReward>& reward)
{
    // Text that could not be parsed arrives here empty and counts as unknown.
    if (!reward)
        return false;
    if (reward->IsBadge())
        return std::ranges::count(data.badges, reward->value, &BadgeInfoData::Id) > 0;
    if (reward->IsPack())
        return RuleUtil::FindPack(data.rules, reward->value) != nullptr;
    // Badges and packs have left by now: their value is an id to look up, not an amount.
    return IsAmountOf(*reward, {"Score_", "Token", "Check", "PDD", "XP", "xpboost1", "xpboost4"});
}

bool IsKnownEffect(const std::string& text)
{
    const std::optional<EventReward> effect = EventReward::Parse(text);
    // The two XP effects are compared as whole texts, so another percentage needs its own entry
    // here.
    return text == "XP:2X" || text == "XP:20%" || (effect && IsAmountOf(*effect, {"Token", "Check", "PDD"}));
}
}

void CheckEvents(const GameData& data, std::vector<std::string>& faults)
{
    std::set<std::string> names;
    for (const EventSeries& series : data.events)
    {
        const EventData& event = series.event;
        const Subject subject(faults, "event " + event.event_name);
        // `insert` reports whether the name was new, so the second event of a name gets the fault
        // and the first does not.
        subject.Must(names.insert(event.event_name).second, "have a name of its own");
        // Equal hours pass: an event of 24 hours may come every 24, one run ending as the next
        // begins.
        subject.Must(series.lastsHours > 0 && series.lastsHours <= series.everyHours, "end before it comes again");
        subject.Must(event.start_level <= event.end_level, "admit some level");
        subject.Must(event.event_fights > 0 && event.event_fee >= 0, "have fights, and a fee of 0 or more");
        for (int place = 1; place <= 4; ++place)
            for (const std::string& reward : RewardsFor(event, place))
                subject.Must(IsKnownReward(data, EventReward::Parse(reward)), "not promise " + reward);
        for (const std::string& effect : event.effects)
            subject.Must(IsKnownEffect(effect), "not promise " + effect);
    }
}
}
