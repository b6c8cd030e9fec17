#pragma once

// The life of one connection, over either kind of stream. Each kind is compiled in a file of its own.

#include "server/network/Host.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>

namespace Ferrowind::Server
{
namespace beast = boost::beast;
namespace http = beast::http;
using HttpRequest = http::request<http::string_body>;

/// Lets the core cut the connection through this stream while it lives, on the connection's strand.
class Closer
{
public:
    Closer(Place& place, std::function<void()> close) : place(place)
    {
        place.close = std::move(close);
        // Cut while it had no stream to close.
        if (place.cutting)
            place.close();
    }
    ~Closer() { place.close = nullptr; }
    Closer(const Closer&) = delete;
    Closer& operator=(const Closer&) = delete;

private:
    Place& place;
};

/// Lets the connection's place go as it ends. Declared after the stream, in the frame that owns it, it comes before the
/// stream closes.
class Leaving
{
public:
    Leaving(Host& host, Place& place) : host(host), place(place) {}
    ~Leaving() { place.End(host.endedUnseen); }
    Leaving(const Leaving&) = delete;
    Leaving& operator=(const Leaving&) = delete;

private:
    Host& host;
    Place& place;
};

/// A connection that has become a WebSocket. It reads and writes on the connection's strand, while the channel sees it
/// on the core's: `Send` and `Close` come from there, and each message goes there in turn, as does the end of the line.
template <class Stream>
class SocketPeer final : public Peer, public std::enable_shared_from_this<SocketPeer<Stream>>
{
public:
    SocketPeer(Host& host, Stream stream, std::shared_ptr<Place> place)
        : host(host), socket(std::move(stream)), place(std::move(place))
    {
    }

    asio::awaitable<void> Serve(HttpRequest upgrade)
    {
        place->Enter(Stage::Unproven);
        const Closer closer(*place, [this] { Drop(); });
        beast::get_lowest_layer(socket).expires_never();
        socket.set_option(beast::websocket::stream_base::timeout{host.IdleTimeout(), host.IdleTimeout(), true});
        socket.read_message_max(MessageSocket::maxMessageSize);
        co_await socket.async_accept(upgrade, asio::use_awaitable);

        const auto self = this->shared_from_this();
        std::shared_ptr<Line> line = co_await host.OnCore([self, path = std::string(upgrade.target())] {
            return std::shared_ptr<Line>(self->host.core.Connect(path, *self));
        });
        if (!line)
            co_return;
        // The frame keeps no hold of its own on the line, which must end on the core's strand.
        const Farewell farewell{host, {self, std::move(line)}};
        for (beast::flat_buffer buffer;; buffer.clear())
        {
            co_await socket.async_read(buffer, asio::use_awaitable);
            if (!closing)
                host.PostToCore(Delivery{self, farewell.ending.line, beast::buffers_to_string(buffer.cdata())});
        }
    }

    void Send(std::string message) override
    {
        if (closed || host.stopping)
            return;
        // A line that the server answers has shown what it is.
        if (place->Leave(Stage::Unproven, Stage::Live) && host.liveChanged)
            host.liveChanged(place, true);
        backlog += message.size();
        asio::post(socket.get_executor(), [self = this->shared_from_this(), message = std::move(message)]() mutable {
            self->Enqueue(std::move(message));
        });
    }

    void Close() override
    {
        if (std::exchange(closed, true) || host.stopping)
            return;
        Closing();
        asio::post(socket.get_executor(), [self = this->shared_from_this()] { self->Finish(); });
    }

    void Cut() override
    {
        if (std::exchange(closed, true) || host.stopping)
            return;
        Closing();
        asio::post(socket.get_executor(), [self = this->shared_from_this()] { self->Drop(); });
    }

    std::size_t Backlog() const override { return backlog; }

private:
    // The members of these are let go in reverse order, so the line ends while its peer is still there.

    /// One message, for the channel.
    struct Delivery
    {
        std::shared_ptr<SocketPeer> peer;
        std::shared_ptr<Line> line;
        std::string message;

        void operator()() const
        {
            if (!peer->closed)
                line->Receive(message);
        }
    };

    /// The last hold on the line, which ends it.
    struct Ending
    {
        std::shared_ptr<SocketPeer> peer;
        std::shared_ptr<Line> line;

        void operator()() { line.reset(); }
    };

    /// Ends the line on the core's strand, after the messages that went there before, once the socket is done.
    struct Farewell
    {
        Host& host;
        Ending ending;

        // Only a lack of memory can throw here, which the server does not outlive anyway.
        ~Farewell() // NOLINT(bugprone-exception-escape)
        {
            // Once the loop has stopped, nothing else touches the core.
            if (!host.stopping)
                host.PostToCore(std::move(ending));
        }
    };

    /// A line that the server has closed holds nothing against newcomers while the other end takes its time to agree,
    /// even one that the server answered first, such as to say why it refuses it.
    void Closing()
    {
        if (place->Leave(Stage::Live, Stage::Closing))
        {
            if (host.liveChanged)
                host.liveChanged(place, false);
        }
        else
        {
            place->Leave(Stage::Unproven, Stage::Closing);
        }
    }

    void Enqueue(std::string message)
    {
        if (closing)
            return;
        outgoing.push_back(std::move(message));
        if (backlog > maxBacklog)
            Drop();
        else if (outgoing.size() == 1)
            WriteNext();
    }

    void Finish()
    {
        if (!std::exchange(closing, true) && outgoing.empty() && !host.stopping)
            WriteNext();
    }

    void WriteNext()
    {
        const auto self = this->shared_from_this();
        if (!outgoing.empty())
            socket.async_write(asio::buffer(outgoing.front()), beast::bind_front_handler(&SocketPeer::OnWritten, self));
        else if (closing)
            socket.async_close(beast::websocket::close_code::normal, [self](beast::error_code) { self->Drop(); });
    }

    void OnWritten(beast::error_code error, std::size_t)
    {
        if (error)
        {
            Drop();
            return;
        }
        backlog -= outgoing.front().size();
        outgoing.pop_front();
        WriteNext();
    }

    /// Fails the pending read, which ends `Serve`.
    void Drop()
    {
        closing = true;
        beast::get_lowest_layer(socket).close();
    }

    Host& host;
    beast::websocket::stream<Stream> socket;
    const std::shared_ptr<Place> place;
    std::deque<std::string> outgoing; ///< On the connection's strand, as is `closing`.
    bool closing = false;
    std::atomic<std::size_t> backlog = 0;
    bool closed = false; ///< On the core's strand: the channel has closed the line.
};

inline WebRequest ToWebRequest(HttpRequest& request, const std::string& source)
{
    constexpr std::string_view bearer = "Bearer ";
    const std::string_view authorization = request[http::field::authorization];
    return {.method = request.method() == http::verb::post ? WebMethod::Post : WebMethod::Get,
            .address = request.target(),
            .contentType = request[http::field::content_type],
            .body = std::move(request.body()),
            .session = std::string(authorization.starts_with(bearer) ? authorization.substr(bearer.size()) : ""),
            .source = source};
}

inline http::response<http::string_body> ToHttpResponse(WebResponse answer, bool keepAlive)
{
    constexpr unsigned version = 11;
    http::response<http::string_body> response(static_cast<http::status>(answer.status), version,
                                               std::move(answer.body));
    response.set(http::field::content_type, answer.contentType);
    response.keep_alive(keepAlive);
    response.prepare_payload();
    return response;
}

/// The answer to a request that the core never sees; nothing for a request that it should.
inline std::optional<WebResponse> Objection(beast::error_code error, const HttpRequest& request)
{
    if (error == http::error::body_limit)
        return WebResponse{413, "text/plain", "Too large"};
    if (error)
        return WebResponse{400, "text/plain", "Bad request"};
    if (request.method() != http::verb::get && request.method() != http::verb::post)
        return WebResponse{405, "text/plain", "Only GET and POST"};
    return std::nullopt;
}

template <class Stream>
asio::awaitable<void> ServeHttp(Host& host, Stream stream, std::shared_ptr<Place> place)
{
    beast::error_code ignored;
    const std::string source = beast::get_lowest_layer(stream).socket().remote_endpoint(ignored).address().to_string();
    beast::flat_buffer buffer;
    const Leaving leaving(host, *place);
    std::optional<Closer> closer(std::in_place, *place, [&stream] { beast::get_lowest_layer(stream).close(); });
    for (bool keepAlive = true, first = true; keepAlive; first = false)
    {
        // Short deadlines for the headers, so that trickling them in does not hold the connection, and one for the
        // whole request.
        place->Enter(first ? Stage::Greeting : Stage::Idle);
        beast::get_lowest_layer(stream).expires_after(first ? std::chrono::milliseconds(Host::HeaderTimeout())
                                                            : host.KeepAliveTimeout());
        http::request_parser<http::string_body> parser;
        parser.body_limit(maxUploadSize);
        beast::error_code error;
        co_await http::async_read_header(stream, buffer, parser, asio::redirect_error(asio::use_awaitable, error));
        if (!error && !parser.is_done())
        {
            place->Enter(Stage::Receiving);
            beast::get_lowest_layer(stream).expires_after(host.IdleTimeout());
            co_await http::async_read(stream, buffer, parser, asio::redirect_error(asio::use_awaitable, error));
        }
        if (error && !parser.got_some())
            co_return;
        place->Enter(Stage::Working);

        HttpRequest& request = parser.get();
        std::optional<WebResponse> answer = Objection(error, request);
        if (!answer && beast::websocket::is_upgrade(request))
        {
            closer.reset();
            const auto peer = std::make_shared<SocketPeer<Stream>>(host, std::move(stream), place);
            co_return co_await peer->Serve(parser.release());
        }

        keepAlive = !answer && request.keep_alive();
        if (!answer)
            answer = co_await host.Answer(ToWebRequest(request, source), place);
        beast::get_lowest_layer(stream).expires_after(host.IdleTimeout());
        const auto response = ToHttpResponse(std::move(*answer), keepAlive);
        co_await http::async_write(stream, response, asio::use_awaitable);
    }
}
}
