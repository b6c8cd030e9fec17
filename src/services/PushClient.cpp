/*
 * Keeps one socket to the server open and queues what comes in. Register makes a token, Listen
 * opens the socket with it, and Update reads, notices a closed line and reconnects with the same
 * token. The line counts as listening only once the server's greeting has arrived.
 */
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

bool PushClient::DependenciesAvailable(const ClientSettings& settings)
{
    return settings.pushMessaging && Secrets::Available();
}

const std::string& PushClient::Register()
{
    token = Secrets::NewToken();
    // Whatever came for the old token goes, and Update stays idle until Listen.
    arrived.clear();
    socket.reset();
    listening = false;
    return token;
}

void PushClient::Listen()
{
    if (!token.empty())
        Connect();
}

void PushClient::Update(float seconds)
{
    if (!socket)
        return;
    // Read before the check below, so that messages from just before a closure are kept.
    while (const auto text = socket->Receive())
        Take(*text);
    if (!socket->IsClosed())
        return;

    listening = false;
    // Counts closed time only: at 0.5 seconds a frame, the sixth such update reconnects, and
    // Connect starts the count anew.
    secondsOffline += seconds;
    if (secondsOffline >= reconnectSeconds)
        Connect();
}

std::optional<PushMessage> PushClient::Receive()
{
    if (arrived.empty())
        return std::nullopt;
    PushMessage message = std::move(arrived.front());
    arrived.pop_front();
    return message;
}

void PushClient::Take(const std::string& text)
{
    try
    {
        if (text == pushGreeting)
            listening = true;
        else
            arrived.push_back(FromJson<PushMessage>(ParseJson(text)));
    }
    catch (const JsonError& error)
    {
        Log::Warning("PushClient: dropped a message: {}", error.what());
    }
}

void PushClient::Connect()
{
    listening = false;
    secondsOffline = 0;
    socket = transport.Open(std::string(ServerPath::push));
    socket->Send(token);
}
}
