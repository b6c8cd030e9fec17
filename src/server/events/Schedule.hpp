#pragma once

#include "server/dispatch/Call.hpp"

/// Which events there are. They follow from the rules and the clock, so nothing has to open or close them.
namespace Ferrowind::Server::Schedule
{
/// Those between their announcement and their removal from the list.
std::vector<EventData> Visible(const Call& call);

/// Any that has ever been announced.
std::optional<EventData> Find(const Call& call, std::string_view id);

inline bool IsRunning(const EventData& event)
{
    return event.start_date <= event.current_date && event.current_date < event.end_date;
}
}
