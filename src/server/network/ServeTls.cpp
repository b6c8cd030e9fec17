/*
 * Completes the TLS handshake as the server, under a deadline, before `ServeHttp` takes over the
 * encrypted stream.
 */
#include "server/network/Connection.hpp"

#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket/ssl.hpp>

namespace Ferrowind::Server
{
asio::awaitable<void> ServeTls(Host& host, asio::ip::tcp::socket socket, asio::ssl::context& tls,
                               std::shared_ptr<Place> place)
{
    beast::ssl_stream<beast::tcp_stream> stream(std::move(socket), tls);
    const Leaving leaving(host, *place);
    {
        // The callback refers to `stream`, so this scope must end before the stream is moved away
        // below.
        const Closer closer(*place, [&stream] { stream.next_layer().close(); });
        stream.next_layer().expires_after(Host::HeaderTimeout());
        co_await stream.async_handshake(asio::ssl::stream_base::server, asio::use_awaitable);
    }
    co_await ServeHttp(host, std::move(stream), std::move(place));
}
}
