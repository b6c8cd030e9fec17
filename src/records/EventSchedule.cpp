/*
 * Splits the written rewards of an event into type and value, gathers what a place wins, and looks
 * up an avatar's row in the ranking.
 */
#include "records/EventSchedule.hpp"

#include "base/Numbers.hpp"
#include "base/Strings.hpp"

namespace Ferrowind
{
std::optional<EventReward> EventReward::Parse(std::string_view text)
{
    const std::vector<std::string> parts = Strings::Split(text, ':');
    return parts.size() < 2 ? std::nullopt : std::optional(EventReward{parts[0], parts[1]});
}

int EventReward::Amount() const
{
    return static_cast<int>(Numbers::ParseInteger(value).value_or(0));
}

const std::vector<std::string>& PlaceRewards(const EventData& event, int place)
{
    // Static because the function returns a reference, which must outlive the call.
    static const std::vector<std::string> none;
    switch (place)
    {
    case 1: return event.place1_rewards;
    case 2: return event.place2_rewards;
    case 3: return event.place3_rewards;
    case 4: return event.place4_rewards;
    default: return none;
    }
}

std::vector<std::string> RewardsFor(const EventData& event, int place)
{
    std::vector<std::string> rewards = event.placeAll_rewards;
    std::ranges::copy(PlaceRewards(event, place), std::back_inserter(rewards));
    return rewards;
}

// The pointer leads into `event.ranks` and is valid only while that list stays unchanged. If an
// avatar has several rows, the first one is returned.
const EventRankData* FindRow(const EventData& event, std::string_view avatarId)
{
    const auto row = std::ranges::find(event.ranks, avatarId, &EventRankData::avatar_id);
    return row == event.ranks.end() ? nullptr : &*row;
}
}
