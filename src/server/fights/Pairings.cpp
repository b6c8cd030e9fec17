/*
 * Hands each filled room a match key and a shared record, and remembers for both accounts whom
 * they met. Take uses up one side's pairing, while Record finds the room by its key and leaves it
 * in place.
 */
#include "server/fights/Pairings.hpp"

#include <fmt/format.h>

namespace Ferrowind::Server
{
std::shared_ptr<RoomRecord> Pairings::Pair(std::array<RoomRecord::Seat, 2> seats, bool named, DateTime now)
{
    const std::lock_guard lock(mutex);
    if (++rooms % sweepEvery == 0)
    {
        // Erasing a record here only drops this map's share; whoever still holds the pointer can
        // go on using it.
        std::erase_if(pairings, [&](const auto& entry) { return now - entry.second.seatedAt > kept; });
        std::erase_if(records, [&](const auto& entry) { return now - entry.second->filledAt > recordsKept; });
    }
    // The clock tells this server's rooms from those of earlier runs, the count those of this run apart.
    const std::string match = fmt::format("{}-{}", ToEpochMs(now), rooms);
    const auto& [one, other] = seats;
    pairings[one.account] = {.opponent = other.account, .match = match, .seatedAt = now};
    pairings[other.account] = {.opponent = one.account, .match = match, .seatedAt = now};
    // `one` and `other` refer into `seats`, so it may be moved from only after both pairings are
    // written.
    return records[match] = std::make_shared<RoomRecord>(std::move(seats), named, now);
}

std::optional<Pairings::Pairing> Pairings::Take(const std::string& account, DateTime now)
{
    const std::lock_guard lock(mutex);
    const auto found = pairings.find(account);
    if (found == pairings.end())
    {
        return std::nullopt;
    }
    Pairing pairing = std::move(found->second);
    pairings.erase(found);
    // Sweeps run only on every 1024th room, so age is checked here too. A stale pairing is erased
    // all the same.
    return now - pairing.seatedAt <= kept ? std::optional(std::move(pairing)) : std::nullopt;
}

std::shared_ptr<RoomRecord> Pairings::Record(const std::string& match) const
{
    const std::lock_guard lock(mutex);
    const auto found = records.find(match);
    return found != records.end() ? found->second : nullptr;
}
}
