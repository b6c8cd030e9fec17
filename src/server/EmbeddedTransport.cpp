/*
 * Carries requests and socket messages to a Core by queues in memory, which move only when Poll
 * runs. Each socket shares a Pipe with the transport: the client's messages wait in one queue
 * until they are pumped into the Line, and the server's wait in the other until the client
 * receives them.
 */
#include "server/EmbeddedTransport.hpp"

#include "server/Core.hpp"

#include <deque>
#include <utility>

namespace Ferrowind::Server
{
/// Both directions of one socket.
class EmbeddedTransport::Pipe final : public Peer
{
public:
    void Send(std::string message) override
    {
        if (!closed)
            down.push_back(std::move(message));
    }

    void Close() override { closed = true; }
    std::size_t Backlog() const override { return 0; }

    /// Hands the client's messages to the channel, and then its leaving.
    void Pump()
    {
        for (const std::string& message : std::exchange(up, {}))
        {
            // Closing is checked before each message, so once one is too large, or the channel
            // closes the peer while handling one, the rest of the batch is dropped.
            closed = closed || message.size() > MessageSocket::maxMessageSize;
            if (!closed)
                line->Receive(message);
        }
        // Ending the line calls the channel's OnClose, so it must follow the messages that were
        // still waiting.
        if (closed || abandoned)
            line.reset();
    }

    std::vector<std::string> up;
    std::deque<std::string> down;
    bool closed = false;
    bool abandoned = false;
    std::unique_ptr<Line> line;
};

class EmbeddedTransport::Socket final : public MessageSocket
{
public:
    explicit Socket(std::shared_ptr<Pipe> pipe) : pipe(std::move(pipe)) {}
    ~Socket() override { pipe->abandoned = true; }

    void Send(std::string message) override
    {
        if (pipe->line)
            pipe->up.push_back(std::move(message));
    }

    std::optional<std::string> Receive() override
    {
        if (pipe->down.empty())
            return std::nullopt;
        std::string message = std::move(pipe->down.front());
        pipe->down.pop_front();
        return message;
    }

    // What the server sent before it closed can still be read. A path without a channel never gets
    // a line, so its socket is closed from the start.
    bool IsClosed() const override { return !pipe->line && pipe->down.empty(); }

private:
    std::shared_ptr<Pipe> pipe;
};

EmbeddedTransport::EmbeddedTransport(std::shared_ptr<Core> core) : core(std::move(core)) {}

EmbeddedTransport::~EmbeddedTransport()
{
    // What the game sent in its last frame still counts, as it would have over a network.
    for (auto& [request, handler] : requests)
        handler = [](const WebResponse&) {};
    for (const auto& pipe : pipes)
        pipe->abandoned = true;
    Poll();
}

void EmbeddedTransport::Send(WebRequest request, WebHandler handler)
{
    requests.emplace_back(std::move(request), std::move(handler));
}

std::unique_ptr<MessageSocket> EmbeddedTransport::Open(std::string path)
{
    const auto pipe = std::make_shared<Pipe>();
    pipe->line = core->Connect(path, *pipe);
    if (pipe->line)
        pipes.push_back(pipe);
    return std::make_unique<Socket>(pipe);
}

void EmbeddedTransport::Poll()
{
    for (const auto& pipe : pipes)
        pipe->Pump();
    // The client's Socket still holds its share of an erased pipe, and with it the messages not
    // yet received.
    std::erase_if(pipes, [](const auto& pipe) { return !pipe->line; });
    core->Tick();

    // The queue is taken out first, so a handler that sends another request adds it to the next
    // Poll and does not disturb this loop.
    for (auto& [request, handler] : std::exchange(requests, {}))
        core->Requests().Handle(std::move(request), std::move(handler));
    core->Requests().Commit();
}
}
