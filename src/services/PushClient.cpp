#include "services/PushClient.hpp"

#include "base/Log.hpp"
#include "protocol/Secrets.hpp"
#include "records/Json.hpp"

namespace Ferrowind
{
namespace
{
constexpr float reconnectSeconds = 3;
}

bool PushClient::DependenciesAvailable()
{
    return Secrets::Available();
}

const std::string& PushClient::Register()
{
    token = Secrets::NewToken();
    Connect();
    return token;
}

void PushClient::Update(float seconds)
{
    if (!socket || !socket->IsClosed())
        return;
    secondsOffline += seconds;
    if (secondsOffline >= reconnectSeconds)
        Connect();
}

std::optional<PushMessage> PushClient::Receive()
{
    while (const auto text = socket ? socket->Receive() : std::nullopt)
    {
        try
        {
            return FromJson<PushMessage>(ParseJson(*text));
        }
        catch (const JsonError& error)
        {
            Log::Warning("PushClient: dropped a message: {}", error.what());
        }
    }
    return std::nullopt;
}

void PushClient::Connect()
{
    secondsOffline = 0;
    socket = transport.Open(std::string(ServerPath::push));
    socket->Send(token);
}
}
