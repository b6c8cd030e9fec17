#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Ferrowind::Server
{
struct Context;

/// The server's end of one message socket. It is valid from `OnOpen` until `OnClose` returns, and neither of its
/// actions ever calls back into the channel.
class Peer
{
public:
    /// A peer with more than this waiting to be sent is dropped.
    static constexpr std::size_t maxBacklog = 1024 * 1024;

    virtual void Send(std::string message) = 0;

    /// Ends the line once what was sent has left. No further message comes from it; `OnClose` follows later.
    virtual void Close() = 0;

    /// Ends the line at once, without waiting for anything the other end may or may not answer, so that its
    /// connection is free at once. What waits to be sent is lost.
    virtual void Cut() { Close(); }

    /// The bytes that wait to be sent.
    virtual std::size_t Backlog() const = 0;

protected:
    ~Peer() = default;
};

/// Serves all the message sockets of one path.
class Channel
{
public:
    virtual ~Channel() = default;

    virtual void OnOpen(Peer& peer) = 0;
    /// Throwing closes the peer; a `JsonError` does so without counting as a fault of ours.
    virtual void OnMessage(Peer& peer, std::string_view message) = 0;
    virtual void OnClose(Peer& peer) = 0;

    /// Called several times a second, for time-outs.
    virtual void Tick() = 0;
};

using ChannelFactory = std::function<std::unique_ptr<Channel>(Context&)>;

/// Gives every server a channel at this path.
struct RegisterChannel
{
    RegisterChannel(std::string path, ChannelFactory factory);
};
}
