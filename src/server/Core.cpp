/*
 * Joins the shared context, the request dispatcher and the channels into one server. Factories
 * registered by path before a Core is built are each called once with its context, and Connect
 * then opens a Line on the channel at a path.
 */
#include "server/Core.hpp"

#include "base/Log.hpp"

namespace Ferrowind::Server
{
namespace
{
std::map<std::string, ChannelFactory>& ChannelFactories()
{
    // Made on first use, since a registration in another file may run before this file's own
    // statics are ready.
    static std::map<std::string, ChannelFactory> factories;
    return factories;
}
}

RegisterChannel::RegisterChannel(std::string path, ChannelFactory factory)
{
    ChannelFactories().emplace(std::move(path), std::move(factory));
}

Line::Line(Channel& channel, Peer& peer) : channel(channel), peer(peer)
{
    channel.OnOpen(peer);
}

Line::~Line()
{
    channel.OnClose(peer);
}

void Line::Receive(std::string_view message)
{
    try
    {
        channel.OnMessage(peer, message);
    }
    catch (const JsonError&)
    {
        // A message that fails as JSON costs the peer its connection, but writes no log entry.
        peer.Close();
    }
    catch (const std::exception& error)
    {
        Log::Error("Server: a socket's message failed: {}", error.what());
        peer.Close();
    }
}

Core::Core(Setup setup) : context(std::move(setup)), dispatcher(context)
{
    for (const auto& [path, factory] : ChannelFactories())
        channels.emplace(path, factory(context));
}

std::unique_ptr<Line> Core::Connect(std::string_view path, Peer& peer)
{
    if (path == ServerPath::push)
        return std::make_unique<Line>(context.push, peer);
    const auto found = channels.find(path);
    return found == channels.end() ? nullptr : std::make_unique<Line>(*found->second, peer);
}

void Core::Tick()
{
    context.push.Tick();
    for (const auto& [path, channel] : channels)
        channel->Tick();
}
}
