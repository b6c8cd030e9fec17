/*
 * Walks the system's list of interfaces and formats each link-level address that is not all zeros.
 */
#include "services/HardwareAddresses.hpp"

#include <fmt/format.h>
#include <ifaddrs.h>
#include <netpacket/packet.h>

#include <algorithm>
#include <span>

namespace Ferrowind
{
std::vector<std::string> HardwareAddresses()
{
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0)
        return {};

    std::vector<std::string> addresses;
    for (const ifaddrs* each = interfaces; each; each = each->ifa_next)
    {
        // An interface can appear once per address family, and ifa_addr may be null. Only
        // AF_PACKET entries may be read as sockaddr_ll.
        if (!each->ifa_addr || each->ifa_addr->sa_family != AF_PACKET)
            continue;
        const auto& link = *reinterpret_cast<const sockaddr_ll*>(each->ifa_addr);
        // The stated length can exceed the eight bytes that sll_addr holds.
        const std::span bytes(link.sll_addr, std::min<std::size_t>(link.sll_halen, sizeof link.sll_addr));
        // The loopback interface reports only zeros and is left out.
        if (std::ranges::any_of(bytes, std::identity()))
            addresses.push_back(fmt::format("{:02X}", fmt::join(bytes, "")));
    }
    freeifaddrs(interfaces);
    return addresses;
}
}
