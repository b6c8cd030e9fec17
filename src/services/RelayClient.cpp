/*
 * Holds one socket to the relay and turns its texts into a queue of messages. Connect opens it and
 * sends the join, Update reads, watches for silence and sends keep-alives, and Receive takes from
 * the queue. A line that fails goes through Lose, which drops the socket and queues a Refused
 * behind what had already arrived.
 */
#include "services/RelayClient.hpp"

#include "records/Json.hpp"

namespace Ferrowind
{
namespace
{
constexpr float keepAliveSeconds = 2;

/// A stalled frame says nothing about the relay, whose answers were not being read meanwhile.
constexpr float longestCountedFrame = 0.5f;
}

void RelayClient::Connect(const Relay::Join& join)
{
    Disconnect();
    socket = transport.Open(std::string(Relay::path));
    secondsSinceKeepAlive = 0;
    secondsSinceHeard = 0;
    Send(join);
}

void RelayClient::Disconnect()
{
    socket.reset();
    inbox.clear();
}

bool RelayClient::Raise(int code, std::string content, Relay::EventOptions options)
{
    if (socket)
    {
        Send(Relay::Event{.code = code, .options = options, .content = std::move(content)});
    }
    return socket != nullptr;
}

void RelayClient::Update(float seconds)
{
    secondsSinceKeepAlive += seconds;
    // A frame of 5 seconds adds 5 to the keep-alive clock but only 0.5 to this one.
    secondsSinceHeard += std::min(seconds, longestCountedFrame);
    // Take may lose the line and reset the socket, so it is tested before each read.
    for (std::optional<std::string> text; socket && (text = socket->Receive());)
    {
        Take(*text);
    }

    if (!socket)
    {
        return;
    }
    if (socket->IsClosed() || std::chrono::duration<float>(secondsSinceHeard) > Relay::patience)
    {
        Lose("the relay cannot be reached");
    }
    else if (secondsSinceKeepAlive >= keepAliveSeconds)
    {
        secondsSinceKeepAlive = 0;
        Send(Relay::KeepAlive());
    }
}

std::optional<Relay::Message> RelayClient::Receive()
{
    if (inbox.empty())
    {
        return std::nullopt;
    }
    Relay::Message message = std::move(inbox.front());
    inbox.pop_front();
    return message;
}

// Needs a socket: Raise and Update test for one, and Connect has just opened it.
void RelayClient::Send(const Relay::Message& message)
{
    socket->Send(Relay::Encode(message));
}

void RelayClient::Take(std::string_view text)
{
    // Any text shows that the relay is alive, even a keep-alive, which is then not queued.
    secondsSinceHeard = 0;
    try
    {
        Relay::Message message = Relay::Decode(text);
        if (const auto* refusal = std::get_if<Relay::Refused>(&message))
        {
            Lose(refusal->reason);
        }
        else if (!std::holds_alternative<Relay::KeepAlive>(message))
        {
            inbox.push_back(std::move(message));
        }
    }
    catch (const JsonError& error)
    {
        // One text that cannot be decoded ends the stay, whereas PushClient only drops such a
        // message.
        Lose(error.what());
    }
}

void RelayClient::Lose(std::string reason)
{
    socket.reset();
    inbox.emplace_back(Relay::Refused{std::move(reason)});
}
}
