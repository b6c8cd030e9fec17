#pragma once

#include "records/DateTime.hpp"
#include "server/fights/OnlineFights.hpp"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace Ferrowind::Server
{
/// Who met whom in a full room of the relay, from the moment that the room filled until each side opens its fight, and
/// what the relay saw in the room until both are settled. It is kept in memory only: a restart closes every room, and
/// the fights in them end with nothing to settle. Calls that run beside the core read it too, so each use is locked.
class Pairings
{
public:
    struct Pairing
    {
        std::string opponent;
        std::string match; ///< The same for both sides of one room, and for no other room.
        DateTime seatedAt;
    };

    /// A fight is opened within seconds of its room filling; an older pairing is forgotten.
    static constexpr std::chrono::minutes kept{5};
    /// Far longer than a fight lasts.
    static constexpr std::chrono::hours recordsKept{1};

    /// The record that the relay is to keep of the room that it has just filled.
    std::shared_ptr<RoomRecord> Pair(std::array<RoomRecord::Seat, 2> seats, bool named, DateTime now);

    /// The account's pairing, when it is recent, which is then forgotten.
    std::optional<Pairing> Take(const std::string& account, DateTime now);

    /// What the relay saw of a room; null when it is gone.
    std::shared_ptr<RoomRecord> Record(const std::string& match) const;

private:
    static constexpr std::size_t sweepEvery = 1024;

    mutable std::mutex mutex;

    std::unordered_map<std::string, Pairing> pairings;
    std::unordered_map<std::string, std::shared_ptr<RoomRecord>> records;
    std::uint64_t rooms = 0;
};
}
