#pragma once

#include "protocol/Envelope.hpp"

namespace Ferrowind
{
using ReplyHandler = std::function<void(BackendReply)>;

/// Runs the server's functions in the name of the signed-in account.
class BackendClient
{
public:
    explicit BackendClient(Transport& transport) : transport(transport) {}

    void Call(const BackendRequest& request, ReplyHandler handler);

    /// The token that a sign-in returned; empty while nobody is signed in.
    const std::string& Session() const { return session; }
    void SetSession(std::string token) { session = std::move(token); }

private:
    Transport& transport;
    std::string session;
};
}
