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
}
