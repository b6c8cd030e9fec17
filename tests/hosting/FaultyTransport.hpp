#pragma once

#include "protocol/Transport.hpp"

#include <vector>

namespace Ferrowind::Testing
{
/// A transport that fails on demand, as a bad connection does.
class FaultyTransport final : public Transport
{
public:
    enum class Fault
    {
        Refuse,    ///< The request never reaches the server.
        LoseReply, ///< It takes effect, but the answer never comes back.
        Hold       ///< It is never sent and never answered, which keeps its caller where it is.
    };

    explicit FaultyTransport(std::unique_ptr<Transport> inner) : inner(std::move(inner)) {}

    /// Fails the next calls of a server function, or of any for "*". A name that starts with "/" is the start of a
    /// web request's path. The order replaces an earlier one for that name, so a count of 0 lifts it.
    void Inject(std::string name, Fault fault, int count);

    void Send(WebRequest request, WebHandler handler) override;
    std::unique_ptr<MessageSocket> Open(std::string path) override { return inner->Open(std::move(path)); }
    void Poll() override;

private:
    struct Order
    {
        std::string name;
        Fault fault;
        int count;
    };

    std::optional<Fault> TakeFault(std::string_view address);

    std::unique_ptr<Transport> inner;
    std::vector<Order> orders;
    std::vector<WebHandler> refused;
};
}
