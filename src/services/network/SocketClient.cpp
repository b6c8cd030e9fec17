/*
 * Runs WebSocket connections as coroutines on one io_context, which moves on only while Poll runs
 * it. The caller's Handle and its Connection share a Mailbox: the connection files what it reads
 * in `incoming`, while the handle queues in `outgoing` and calls Flush. A connection is kept alive
 * by its own pending routines, so it can outlast its handle, send what is queued and then close.
 * Failures, and a close by the server, surface as exceptions that set `ended`.
 */
#include "services/network/SocketClient.hpp"

#include "base/Log.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <deque>

namespace Ferrowind
{
namespace
{
namespace asio = boost::asio;
namespace beast = boost::beast;
using asio::use_awaitable;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

// Limits the TCP connection and the TLS handshake together, then the WebSocket handshake afresh.
// The name lookup comes before the timer starts.
constexpr std::chrono::seconds connectTimeout(10);
/// A ping goes out after half of this without a word from the server.
constexpr std::chrono::seconds silenceTimeout(20);

/// What the game's handle and the running connection share.
struct Mailbox
{
    virtual ~Mailbox() = default;
    /// Sends what waits in `outgoing`, and then closes if the handle is gone.
    virtual void Flush() = 0;

    std::deque<std::string> incoming;
    std::deque<std::string> outgoing;
    bool ended = false;
    bool abandoned = false;
};

template <class Stream>
class Connection final : public Mailbox, public std::enable_shared_from_this<Connection<Stream>>
{
public:
    template <class... Arguments>
    explicit Connection(Arguments&... arguments) : socket(arguments...)
    {
    }

    void Start(const Url& url) { Spawn(Run(url)); }

    void Flush() override
    {
        // Until the handshake is done messages only queue up, and Run flushes them afterwards.
        // Beast allows one message write at a time, so a second Write must not start; the running
        // one finds later messages when its loop tests the queue again.
        if (open && !ended && !writing)
        {
            writing = true;
            Spawn(Write());
        }
    }

private:
    /// Runs a routine that keeps the connection alive, and ends it by failing.
    void Spawn(asio::awaitable<void> routine)
    {
        asio::co_spawn(socket.get_executor(), std::move(routine),
                       [self = this->shared_from_this()](const std::exception_ptr& failure) {
                           if (failure)
                           {
                               self->ended = true;
                               // Makes the other routine's pending operation fail too, so that
                               // both end and let go of `self`.
                               beast::get_lowest_layer(self->socket).close();
                           }
                       });
    }

    // Takes its own copy of the URL, because the routine goes on after Start has returned; Connect
    // can borrow that copy.
    asio::awaitable<void> Run(Url url)
    {
        co_await Connect(url);
        open = true;
        Flush();
        for (beast::flat_buffer buffer;; buffer.clear())
        {
            co_await socket.async_read(buffer, use_awaitable);
            incoming.push_back(beast::buffers_to_string(buffer.data()));
        }
    }

    asio::awaitable<void> Connect(const Url& url)
    {
        auto& tcp = beast::get_lowest_layer(socket);
        asio::ip::tcp::resolver resolver(socket.get_executor());
        const auto endpoints = co_await resolver.async_resolve(url.host, url.port, use_awaitable);
        tcp.expires_after(connectTimeout);
        co_await tcp.async_connect(endpoints, use_awaitable);
        tcp.socket().set_option(asio::ip::tcp::no_delay(true));
        if constexpr (std::is_same_v<Stream, TlsStream>)
        {
            TlsStream& tls = socket.next_layer();
            SSL_set_tlsext_host_name(tls.native_handle(), url.host.c_str());
            tls.set_verify_mode(asio::ssl::verify_peer);
            tls.set_verify_callback(asio::ssl::host_name_verification(url.host));
            co_await tls.async_handshake(asio::ssl::stream_base::client, use_awaitable);
        }
        // The WebSocket stream keeps time itself from here on, and the TCP stream's own timer
        // would interfere with it.
        tcp.expires_never();
        socket.set_option(beast::websocket::stream_base::timeout{connectTimeout, silenceTimeout, true});
        socket.read_message_max(MessageSocket::maxMessageSize);
        co_await socket.async_handshake(url.host, url.path, use_awaitable);
    }

    asio::awaitable<void> Write()
    {
        // A message is removed only once it is written, as the buffer points into it. Adding to
        // the end of a deque leaves that reference valid, so Send may queue more meanwhile.
        for (; !outgoing.empty(); outgoing.pop_front())
            co_await socket.async_write(asio::buffer(outgoing.front()), use_awaitable);
        if (abandoned)
            co_await socket.async_close(beast::websocket::close_code::normal, use_awaitable);
        writing = false;
    }

    beast::websocket::stream<Stream> socket;
    bool open = false;
    bool writing = false;
};

class Handle final : public MessageSocket
{
public:
    explicit Handle(std::shared_ptr<Mailbox> mailbox) : mailbox(std::move(mailbox)) {}

    ~Handle() override
    {
        mailbox->abandoned = true;
        mailbox->Flush();
    }

    void Send(std::string message) override
    {
        if (mailbox->ended)
            return;
        mailbox->outgoing.push_back(std::move(message));
        mailbox->Flush();
    }

    std::optional<std::string> Receive() override
    {
        if (mailbox->incoming.empty())
            return std::nullopt;
        std::string message = std::move(mailbox->incoming.front());
        mailbox->incoming.pop_front();
        return message;
    }

    // With two messages unread when the connection ends, this stays false until Receive has handed
    // out both.
    bool IsClosed() const override { return mailbox->ended && mailbox->incoming.empty(); }

private:
    std::shared_ptr<Mailbox> mailbox;
};

template <class Stream, class... Arguments>
std::unique_ptr<MessageSocket> Connect(const Url& url, Arguments&... arguments)
{
    // Start uses shared_from_this, which needs a shared_ptr that already owns the object, so the
    // constructor could not start the routine.
    const auto connection = std::make_shared<Connection<Stream>>(arguments...);
    connection->Start(url);
    return std::make_unique<Handle>(connection);
}
}

struct SocketClient::Loop
{
    /// Made on first use: reading the system's certificates takes a while.
    asio::ssl::context& Tls()
    {
        if (!tls)
        {
            tls.emplace(asio::ssl::context::tls_client);
            if (caFile.empty())
                tls->set_default_verify_paths();
            else
                tls->load_verify_file(caFile);
        }
        return *tls;
    }

    std::string caFile;
    std::optional<asio::ssl::context> tls;
    // Declared last and so destroyed first: routines still suspended go while the TLS context is
    // still there.
    asio::io_context io{1};
};

SocketClient::SocketClient(std::string caFile) : loop(std::make_unique<Loop>())
{
    loop->caFile = std::move(caFile);
}

SocketClient::~SocketClient()
{
    // Last words, such as a surrender, still leave. A destructor must not throw, so a failure here is only told.
    try
    {
        Poll();
    }
    catch (const std::exception& failure)
    {
        Log::Warning("SocketClient: the last messages may not have left: {}", failure.what());
    }
}

std::unique_ptr<MessageSocket> SocketClient::Open(const Url& url)
{
    return url.secure ? Connect<TlsStream>(url, loop->io, loop->Tls()) : Connect<beast::tcp_stream>(url, loop->io);
}

void SocketClient::Poll()
{
    // An io_context that ran out of work counts as stopped, and poll would then do nothing without
    // a restart.
    loop->io.restart();
    loop->io.poll();
}
}
