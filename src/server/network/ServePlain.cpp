/*
 * Wraps the socket in a Beast TCP stream and passes it to `ServeHttp`.
 */
#include "server/network/Connection.hpp"

namespace Ferrowind::Server
{
asio::awaitable<void> ServePlain(Host& host, asio::ip::tcp::socket socket, std::shared_ptr<Place> place)
{
    return ServeHttp(host, beast::tcp_stream(std::move(socket)), std::move(place));
}
}
