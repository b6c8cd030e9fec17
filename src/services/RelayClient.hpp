#pragma once

#include "protocol/Relay.hpp"
#include "protocol/Transport.hpp"

#include <deque>

namespace Ferrowind
{
/// The game's line to the relay: one stay in one room at a time.
class RelayClient
{
public:
    explicit RelayClient(Transport& transport) : transport(transport) {}

    /// Leaves the room that it is in, if any, and asks for a seat.
    void Connect(const Relay::Join& join);

    /// Leaves at once. Nothing more is received, not even what had arrived.
    void Disconnect();

    /// False when the line is down; the event is then not sent.
    bool Raise(int code, std::string content, Relay::EventOptions options);

    /// Call once a frame.
    void Update(float seconds);

    /// The oldest message that has arrived. Whatever ends the line, other than `Disconnect`, gives a last `Refused`.
    std::optional<Relay::Message> Receive();

private:
    void Send(const Relay::Message& message);
    void Take(std::string_view text);
    void Lose(std::string reason);

    Transport& transport;
    std::unique_ptr<MessageSocket> socket;
    std::deque<Relay::Message> inbox;
    float secondsSinceKeepAlive = 0;
    float secondsSinceHeard = 0;
};
}
