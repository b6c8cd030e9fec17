#pragma once

#include "records/EventData.hpp"

namespace Ferrowind
{
/// An event that comes round again and again; content/rules/Events.json explains each field.
struct EventSeries
{
    DateTime first;
    int everyHours = 0;
    int lastsHours = 0;
    int announcedHours = 0;
    int keptHours = 0;
    EventData event; ///< Without id and dates.

    JSON_FIELDS(first, everyHours, lastsHours, announcedHours, keptHours, event)
};

/// One of an event's rewards or effects, which are written as "Token:50".
struct EventReward
{
    /// Nothing without a colon.
    static std::optional<EventReward> Parse(std::string_view text);

    bool IsBadge() const { return type == "Badge" || type == "Conquest"; }
    bool IsPack() const { return type == "Pack"; }
    /// Points for the season that follows in its type: "Score_2026_s1".
    bool IsScore() const { return type.find("Score_") != std::string::npos; }
    /// 0 when the value is no number.
    int Amount() const;

    std::string type;
    std::string value;
};

/// The rewards of the places 1 to 4, and none for any other.
const std::vector<std::string>& PlaceRewards(const EventData& event, int place);

/// What a place wins: the rewards for everybody, and then its own.
std::vector<std::string> RewardsFor(const EventData& event, int place);

/// The avatar's row in the event's ranking, or null.
const EventRankData* FindRow(const EventData& event, std::string_view avatarId);

/// Whether enough avatars entered for the rewards to be paid.
inline bool HasEnoughEntrants(const EventData& event)
{
    return std::ssize(event.ranks) >= event.event_players;
}
}
