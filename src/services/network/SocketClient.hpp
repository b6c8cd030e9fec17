#pragma once

#include "protocol/Transport.hpp"
#include "services/network/Url.hpp"

namespace Ferrowind
{
/// WebSockets that run without a thread. Certificates and host names are always verified.
class SocketClient
{
public:
    /// `caFile` replaces the system's trusted certificates, unless it is empty.
    explicit SocketClient(std::string caFile);
    ~SocketClient();

    std::unique_ptr<MessageSocket> Open(const Url& url);
    void Poll();

private:
    struct Loop;

    std::unique_ptr<Loop> loop;
};
}
