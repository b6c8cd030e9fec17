/*
 * Computes events from the configured series and the call's clock, and stores nothing. Edition n
 * of a series starts n periods after its first start, and the other dates follow from that start.
 * Visible walks back from the newest announced edition, while Find takes the number out of an id;
 * both build the event anew through Edition.
 */
#include "server/events/Schedule.hpp"

#include "base/Numbers.hpp"
#include "base/Strings.hpp"
#include "records/Season.hpp"

namespace Ferrowind::Server::Schedule
{
namespace
{
using std::chrono::hours;

/// An event's id is its name and its edition, as in "rookie_league-12".
constexpr char separator = '-';

/// The last edition that has been announced. They count from 0.
std::int64_t LatestEdition(const EventSeries& series, DateTime now)
{
    const auto elapsed = now - (series.first - hours(series.announcedHours));
    // Division truncates toward zero, so a time shortly before the first announcement would come
    // out as edition 0; hence the separate test. With a period of 168 hours, 200 hours elapsed
    // give edition 1.
    return elapsed.count() < 0 ? -1 : elapsed / hours(series.everyHours);
}

EventData Edition(const EventSeries& series, std::int64_t edition, DateTime now)
{
    EventData event = series.event;
    event._id = fmt::format("{}{}{}", event.event_name, separator, edition);
    event.matchmaking = true;
    event.start_date = series.first + edition * hours(series.everyHours);
    event.end_date = event.start_date + hours(series.lastsHours);
    event.show_date = event.start_date - hours(series.announcedHours);
    event.hide_date = event.end_date + hours(series.keptHours);
    event.current_date = now;

    // The season is that of the event's end, so an event that spans two seasons pays its score
    // into the later one. The rewards changed below belong to the copy, and the series keeps its
    // "Score_:" for other editions.
    const Season season = Season::At(event.end_date);
    event.year = season.year;
    event.season = season.Label();
    const std::string score = fmt::format("Score_{}_{}:", event.year, event.season);
    for (std::vector<std::string>* rewards : {&event.place1_rewards, &event.place2_rewards, &event.place3_rewards,
                                              &event.place4_rewards, &event.placeAll_rewards})
        for (std::string& reward : *rewards)
            reward = Strings::Replace(reward, "Score_:", score);
    return event;
}
}

std::vector<EventData> Visible(const Call& call)
{
    std::vector<EventData> events;
    for (const EventSeries& series : call.data.events)
    {
        for (std::int64_t edition = LatestEdition(series, call.now); edition >= 0; --edition)
        {
            EventData event = Edition(series, edition, call.now);
            // Going back in time, hide dates only get earlier, so the first edition already hidden
            // ends the search of this series.
            if (event.hide_date <= call.now)
                break;
            events.push_back(std::move(event));
        }
    }
    return events;
}

std::optional<EventData> Find(const Call& call, std::string_view id)
{
    // The last separator counts, so an event's name may contain one itself: "rookie_league-12"
    // gives 12. Text that is no number becomes -1, which no series accepts.
    const std::int64_t edition = Numbers::ParseInteger(id.substr(id.rfind(separator) + 1)).value_or(-1);
    for (const EventSeries& series : call.data.events)
    {
        // The whole id is compared, so that no second spelling of a number makes a second event.
        if (edition >= 0 && edition <= LatestEdition(series, call.now) &&
            id == fmt::format("{}{}{}", series.event.event_name, separator, edition))
            return Edition(series, edition, call.now);
    }
    return std::nullopt;
}
}
