#pragma once

#include "records/DateTime.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>

namespace Ferrowind::Server
{
/// Who met whom in a full room of the relay, from the moment that the room filled until each side opens its fight. It
/// is kept in memory only: a restart closes every room, and the fights in them end.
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

    void Pair(const std::string& one, const std::string& other, DateTime now);

    /// The account's pairing, when it is recent, which is then forgotten.
    std::optional<Pairing> Take(const std::string& account, DateTime now);

private:
    static constexpr std::size_t sweepEvery = 1024;

    std::unordered_map<std::string, Pairing> pairings;
    std::uint64_t rooms = 0;
};
}
