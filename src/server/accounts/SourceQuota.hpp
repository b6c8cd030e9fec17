#pragma once

#include "records/DateTime.hpp"

#include <fmt/format.h>

#include <arpa/inet.h>

#include <array>
#include <string>
#include <unordered_map>

namespace Ferrowind::Server
{
/// What each source, by its address, has taken within the current stretch of time, such as its new accounts in an
/// hour. The game's own requests come from no address and are not counted.
class SourceQuota
{
public:
    explicit SourceQuota(std::chrono::milliseconds stretch) : stretch(stretch) {}

    /// What one holder has: an IPv4 address, or the network of 64 bits of an IPv6 one, which one machine commonly has
    /// whole.
    static std::string NetworkOf(const std::string& source)
    {
        std::array<unsigned char, 16> bytes{};
        if (source.find(':') == std::string::npos || inet_pton(AF_INET6, source.c_str(), bytes.data()) != 1)
            return source;
        constexpr std::array<unsigned char, 12> mappedPrefix{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF};
        if (std::equal(mappedPrefix.begin(), mappedPrefix.end(), bytes.begin()))
            return source; // an IPv4 address
        std::string network;
        for (std::size_t index = 0; index < 8; ++index)
            network += fmt::format("{:02x}", bytes[index]);
        return network + "::/64";
    }

    /// What the source has taken in the current stretch.
    std::int64_t Taken(const std::string& source, DateTime now) const
    {
        if (now >= start + stretch || now < start)
            return 0;
        const auto found = taken.find(source);
        return found == taken.end() ? 0 : found->second;
    }

    /// Counts the amount and returns true, unless it would take the source beyond the limit.
    bool Take(const std::string& source, std::int64_t amount, std::int64_t limit, DateTime now)
    {
        if (source.empty())
            return true;
        if (now >= start + stretch || now < start)
        {
            taken.clear();
            start = now;
        }
        std::int64_t& sofar = taken[source];
        if (sofar + amount > limit)
            return false;
        sofar += amount;
        return true;
    }

private:
    std::chrono::milliseconds stretch;
    DateTime start;
    std::unordered_map<std::string, std::int64_t> taken;
};
}
