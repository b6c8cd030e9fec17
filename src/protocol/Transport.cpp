/*
 * Hands responses to their handlers, stopping exceptions there, and percent-encodes names for use
 * in addresses.
 */
#include "protocol/Transport.hpp"

#include "base/Log.hpp"

namespace Ferrowind
{
void Deliver(const WebHandler& handler, WebResponse response)
{
    try
    {
        handler(std::move(response));
    }
    catch (const std::exception& error)
    {
        Log::Error("Handling an answer of the server failed: {}", error.what());
    }
}

std::string EscapeForUrl(std::string_view name)
{
    std::string escaped;
    // Unsigned, since `isalnum` is undefined for negative values. "a b/c" becomes "a%20b%2Fc".
    for (const unsigned char byte : name)
    {
        const bool plain = std::isalnum(byte) || byte == '-' || byte == '_';
        escaped += plain ? std::string(1, static_cast<char>(byte)) : fmt::format("%{:02X}", byte);
    }
    return escaped;
}
}
