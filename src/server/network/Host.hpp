#pragma once

#include "server/Core.hpp"

#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/thread_pool.hpp>

namespace boost::asio::ssl
{
class context;
}

namespace Ferrowind::Server
{
namespace asio = boost::asio;

/// What the connections share: the event loop, the core, and the threads for its slow work and its flushes.
class Host
{
public:
    explicit Host(Core& core);
    ~Host();

    /// The core's answer, once it is committed together with all other requests that are ready.
    asio::awaitable<WebResponse> Answer(WebRequest request);

    std::chrono::seconds IdleTimeout() const { return std::chrono::seconds(core.Shared().settings.idleSeconds); }

    Core& core;
    /// Set while the connections are torn down, when the loop can take no more work.
    bool stopping = false;
    asio::io_context io{1};

private:
    bool StartSlowWork(SlowWork work, std::function<void(std::string)> done);
    void Flush(std::function<void(bool)> done);
    void CommitSoon();

    asio::thread_pool workers;
    asio::thread_pool flusher{1}; ///< Of its own, so that a flush never waits behind a password.
    int slowJobs = 0;
    bool commitPosted = false;
};

// Each serves one connection until it ends, and throws when it ends badly.
asio::awaitable<void> ServePlain(Host& host, asio::ip::tcp::socket socket);
asio::awaitable<void> ServeTls(Host& host, asio::ip::tcp::socket socket, asio::ssl::context& tls);
}
