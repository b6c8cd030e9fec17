#pragma once

#include "server/Channel.hpp"
#include "server/Context.hpp"
#include "server/dispatch/Dispatcher.hpp"

#include <map>

namespace Ferrowind::Server
{
/// A peer's stay on a channel, from opening to closing.
class Line
{
public:
    Line(Channel& channel, Peer& peer);
    ~Line();
    Line(const Line&) = delete;
    Line& operator=(const Line&) = delete;

    void Receive(std::string_view message);

private:
    Channel& channel;
    Peer& peer;
};

/// The whole server but for its network: both `EmbeddedTransport` and `Listener` feed one of these, one call at a
/// time.
class Core
{
public:
    /// Throws, with a message for the operator, when the store or the game data cannot be used.
    explicit Core(Setup setup);

    Context& Shared() { return context; }
    Dispatcher& Requests() { return dispatcher; }

    /// Null when there is no channel at the path.
    std::unique_ptr<Line> Connect(std::string_view path, Peer& peer);

    /// Call several times a second.
    void Tick();

private:
    Context context;
    Dispatcher dispatcher;
    std::map<std::string, std::unique_ptr<Channel>, std::less<>> channels;
};
}
