#pragma once

#include <optional>
#include <string>

namespace Ferrowind
{
/// The pieces of a web address.
struct Url
{
    bool secure = false;
    std::string host;
    std::string port;
    std::string path;

    /// Nothing unless the address is HTTPS, or plain HTTP that never leaves this machine.
    static std::optional<Url> ParseSafe(const std::string& address);

    bool IsLoopback() const;
};
}
