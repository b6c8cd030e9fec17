#pragma once

#include "protocol/Push.hpp"
#include "protocol/Transport.hpp"
#include "services/ClientSettings.hpp"

#include <deque>

namespace Ferrowind
{
/// The device's line for messages that the server starts. It finds its way back after an outage.
class PushClient
{
public:
    explicit PushClient(Transport& transport) : transport(transport) {}

    /// Whether this device has what the service needs. The server is not asked.
    static bool DependenciesAvailable(const ClientSettings& settings);

    /// Makes a new token and returns it; messages for an earlier token stop.
    const std::string& Register();

    /// Opens the line, once the token is saved to an account: the server takes no other.
    void Listen();

    /// Call once a frame.
    void Update(float seconds);

    /// The line is up, and the server knows whose it is.
    bool IsListening() const { return listening; }

    /// The oldest message that has arrived.
    std::optional<PushMessage> Receive();

private:
    void Connect();
    void Take(const std::string& text);

    Transport& transport;
    std::unique_ptr<MessageSocket> socket;
    std::string token;
    std::deque<PushMessage> arrived;
    bool listening = false;
    float secondsOffline = 0;
};
}
