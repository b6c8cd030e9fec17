#pragma once

#include "protocol/Transport.hpp"

#include <vector>

namespace Ferrowind::Server
{
class Core;

/// Reaches a server inside this process, on the caller's thread, with no socket. Several may share one server.
class EmbeddedTransport final : public Transport
{
public:
    explicit EmbeddedTransport(std::shared_ptr<Core> core);
    ~EmbeddedTransport() override;

    void Send(WebRequest request, WebHandler handler) override;
    std::unique_ptr<MessageSocket> Open(std::string path) override;
    void Poll() override;

private:
    class Pipe;
    class Socket;

    std::shared_ptr<Core> core;
    std::vector<std::pair<WebRequest, WebHandler>> requests;
    std::vector<std::shared_ptr<Pipe>> pipes;
};
}
