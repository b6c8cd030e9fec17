/*
 * Ties web requests and sockets to one server address, which the constructor checks and trims so
 * that paths can be appended to it.
 */
#include "services/network/NetworkTransport.hpp"

#include <stdexcept>

namespace Ferrowind
{
NetworkTransport::NetworkTransport(std::string address, const std::string& caFile)
    : serverAddress(std::move(address)), sockets(caFile), http(caFile)
{
    if (!Url::ParseSafe(serverAddress))
    {
        throw std::runtime_error("The server address \"" + serverAddress +
                                 "\" must start with https://, or with http:// for a server on this machine");
    }
    if (serverAddress.ends_with('/'))
        serverAddress.pop_back();
}

void NetworkTransport::Send(WebRequest request, WebHandler handler)
{
    // An address that does not start with a slash goes out unchanged.
    if (request.address.starts_with('/'))
        request.address = serverAddress + request.address;
    http.Send(std::move(request), std::move(handler));
}

std::unique_ptr<MessageSocket> NetworkTransport::Open(std::string path)
{
    return sockets.Open(Url::ParseSafe(serverAddress + path).value());
}

void NetworkTransport::Poll()
{
    sockets.Poll();
    http.Poll();
}
}
