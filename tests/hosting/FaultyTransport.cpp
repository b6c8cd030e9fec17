/*
 * Stands between a caller and a real transport and spoils requests by counted orders. Send uses up
 * one count of the first order that matches, and Poll delivers the refusals.
 */
#include "hosting/FaultyTransport.hpp"

#include <utility>

namespace Ferrowind::Testing
{
namespace
{
bool Matches(std::string_view name, std::string_view address)
{
    if (name.starts_with('/'))
        return address.starts_with(name);
    return address.starts_with(ServerPath::calls) && (name == "*" || name == address.substr(ServerPath::calls.size()));
}
}

void FaultyTransport::Inject(std::string name, Fault fault, int count)
{
    std::erase_if(orders, [&](const Order& order) { return order.name == name; });
    orders.push_back({std::move(name), fault, count});
}

void FaultyTransport::Send(WebRequest request, WebHandler handler)
{
    // A held request meets none of the branches below, so it is dropped together with its handler.
    const auto fault = TakeFault(request.address);
    if (!fault)
        inner->Send(std::move(request), std::move(handler));
    else if (fault == Fault::Refuse)
        refused.push_back(std::move(handler));
    else if (fault == Fault::LoseReply)
        inner->Send(std::move(request), [handler](const WebResponse&) { handler({.body = "the answer was lost"}); });
}

void FaultyTransport::Poll()
{
    // Taken out before any handler runs, so a handler that sends again and is refused waits for
    // the next Poll.
    const std::vector<WebHandler> due = std::exchange(refused, {});
    inner->Poll();
    for (const WebHandler& handler : due)
        Deliver(handler, {.body = "the connection was refused"});
}

std::optional<FaultyTransport::Fault> FaultyTransport::TakeFault(std::string_view address)
{
    for (Order& order : orders)
    {
        // A spent order stays in the list but is passed over, so a later match such as "*" can
        // still apply.
        if (order.count > 0 && Matches(order.name, address))
        {
            --order.count;
            return order.fault;
        }
    }
    return std::nullopt;
}
}
