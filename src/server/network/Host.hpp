#pragma once

#include "server/Core.hpp"

#include <boost/asio/associated_executor.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/thread_pool.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <atomic>

namespace boost::asio::ssl
{
class context;
}

namespace Ferrowind::Server
{
namespace asio = boost::asio;

/// What the connections share: the event loops, the core, and the threads for its slow work and its flushes. The core
/// has a loop and a thread of its own, while each connection reads, parses and writes on a strand of its own on a
/// few other threads, so that the core's thread does nothing but the core's work.
class Host
{
public:
    explicit Host(Core& core);
    ~Host();

    /// The core's answer, once it is committed together with all other requests that are ready. The connection goes
    /// on on its own strand.
    asio::awaitable<WebResponse> Answer(WebRequest request);

    /// Does the work on the core's thread, and goes on on the caller's strand with what it returns or throws.
    template <class Work>
    asio::awaitable<std::invoke_result_t<Work&>> OnCore(Work work)
    {
        using Result = std::invoke_result_t<Work&>;
        const auto start = [this](auto resume, Work work) {
            asio::post(coreLoop, [resume = std::move(resume), work = std::move(work)]() mutable {
                std::exception_ptr failure;
                Result result{};
                try
                {
                    result = work();
                }
                catch (...)
                {
                    failure = std::current_exception();
                }
                const auto executor = asio::get_associated_executor(resume);
                asio::post(executor, [resume = std::move(resume), failure, result = std::move(result)]() mutable {
                    std::move(resume)(failure, std::move(result));
                });
            });
        };
        return asio::async_initiate<const asio::use_awaitable_t<>&, void(std::exception_ptr, Result)>(
            start, asio::use_awaitable, std::move(work));
    }

    /// Does the work on the core's thread.
    template <class Work>
    void PostToCore(Work work)
    {
        asio::post(coreLoop, std::move(work));
    }

    std::chrono::seconds IdleTimeout() const { return idleTimeout; }

    Core& core;
    /// Set once the loops have stopped, while the connections are torn down, when they can take no more work.
    std::atomic<bool> stopping = false;
    asio::io_context connectionLoop;
    /// Where all that touches the core runs. What it holds goes first, while the connections' sockets are still there.
    asio::io_context coreLoop{1};

private:
    bool StartSlowWork(SlowWork work, std::function<void(std::string)> done);
    void Flush(std::function<void(bool)> done);
    void CommitSoon();

    asio::thread_pool workers;
    asio::thread_pool flusher{1}; ///< Of its own, so that a flush never waits behind a password.
    const std::chrono::seconds idleTimeout;
    int slowJobs = 0;
    bool commitPosted = false;
};

// Each serves one connection until it ends, and throws when it ends badly.
asio::awaitable<void> ServePlain(Host& host, asio::ip::tcp::socket socket);
asio::awaitable<void> ServeTls(Host& host, asio::ip::tcp::socket socket, asio::ssl::context& tls);
}
