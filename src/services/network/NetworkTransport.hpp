#pragma once

#include "services/network/HttpClient.hpp"
#include "services/network/SocketClient.hpp"

namespace Ferrowind
{
/// Reaches a stand-alone server over HTTP and WebSocket.
class NetworkTransport final : public Transport
{
public:
    /// Throws when the address is no URL, or plain HTTP to another machine.
    explicit NetworkTransport(std::string serverAddress, const std::string& caFile = {});

    void Send(WebRequest request, WebHandler handler) override;
    std::unique_ptr<MessageSocket> Open(std::string path) override;
    void Poll() override;
    /// Waits until a web request can go on, or for so long at most; see `HttpClient::Wait`.
    void WaitForWeb(std::chrono::milliseconds most) { http.Wait(most); }

private:
    std::string serverAddress;
    SocketClient sockets;
    HttpClient http;
};
}
