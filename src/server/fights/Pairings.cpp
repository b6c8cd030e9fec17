#include "server/fights/Pairings.hpp"

#include <fmt/format.h>

namespace Ferrowind::Server
{
void Pairings::Pair(const std::string& one, const std::string& other, DateTime now)
{
    if (++rooms % sweepEvery == 0)
    {
        std::erase_if(pairings, [&](const auto& entry) { return now - entry.second.seatedAt > kept; });
    }
    // The clock tells this server's rooms from those of earlier runs, the count those of this run apart.
    const std::string match = fmt::format("{}-{}", ToEpochMs(now), rooms);
    pairings[one] = {.opponent = other, .match = match, .seatedAt = now};
    pairings[other] = {.opponent = one, .match = match, .seatedAt = now};
}

std::optional<Pairings::Pairing> Pairings::Take(const std::string& account, DateTime now)
{
    const auto found = pairings.find(account);
    if (found == pairings.end())
    {
        return std::nullopt;
    }
    Pairing pairing = std::move(found->second);
    pairings.erase(found);
    return now - pairing.seatedAt <= kept ? std::optional(std::move(pairing)) : std::nullopt;
}
}
