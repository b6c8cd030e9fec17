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
#include <mutex>

namespace boost::asio::ssl
{
class context;
}

namespace Ferrowind::Server
{
namespace asio = boost::asio;

/// How far a connection has come. When places run short, those that have shown least of themselves give way first.
enum class Stage
{
    Greeting,  ///< In its first request's headers, or before them.
    Unproven,  ///< A socket that the server has not answered yet, as one that has shown no token.
    Idle,      ///< Between requests.
    Receiving, ///< A request's body still arriving after its headers, which the core has not seen yet.
    Queued,    ///< A request waiting its turn for slow work, which nothing has been done for yet.
    Working,   ///< A request being answered.
    Live,      ///< A socket that the server talks to.
    Closing,   ///< A socket that the server has closed, which waits only for the other end to agree.
    Ended      ///< Its stream is closed, and its place is about to be let go.
};

/// One open connection's place. The core sees its stage, and may cut it; the connection moves it on.
struct Place
{
    Place(asio::any_io_executor strand, asio::ip::address source) : strand(std::move(strand)), source(source)
    {
        Enter(Stage::Greeting);
    }

    void Enter(Stage next)
    {
        since = std::chrono::steady_clock::now().time_since_epoch().count();
        stage = next;
    }

    /// Moves it on only from that stage, as one that has ended stays so. False when it was elsewhere.
    bool Leave(Stage from, Stage next)
    {
        if (!stage.compare_exchange_strong(from, next))
            return false;
        since = std::chrono::steady_clock::now().time_since_epoch().count();
        return true;
    }

    /// Ends the connection at once, and counts its descriptor off `unfreed` once it is closed. Any thread may call it.
    static void Cut(const std::shared_ptr<Place>& place, std::atomic<std::size_t>& unfreed)
    {
        place->cutting = true;
        asio::post(place->strand, [place, &unfreed] {
            // Between two streams there is none to close, and the next one closes itself at once.
            if (place->close)
                place->close();
            --unfreed;
        });
    }

    /// Lets its place go as its connection ends, unless the core has cut it first, and counts it in `ended` until the
    /// core lets it go. It comes before the stream closes, so that a game that opens its next connection at once never
    /// finds its last one holding a place.
    void End(std::atomic<std::size_t>& ended)
    {
        Enter(Stage::Ended);
        if (LetGo(Gone::Ended))
            ++ended;
    }

    enum class Gone
    {
        Not,
        Cut,
        Ended
    };

    /// False when something else let it go first.
    bool LetGo(Gone why)
    {
        Gone before = Gone::Not;
        return gone.compare_exchange_strong(before, why);
    }

    /// Whether it holds its place for little: it has not shown who it is, or waits for nothing. A request waiting its
    /// turn for slow work may give way too, but counts for its address as one at work.
    bool ShowsLittle() const
    {
        const Stage now = stage;
        return now == Stage::Greeting || now == Stage::Unproven || now == Stage::Idle || now == Stage::Receiving ||
               now == Stage::Closing;
    }

    const asio::any_io_executor strand;
    const asio::ip::address source;
    std::atomic<Stage> stage;
    std::atomic<std::int64_t> since;    ///< When it entered its stage, on the steady clock.
    std::function<void()> close;        ///< On the strand: closes the stream of the moment, if any.
    std::atomic<bool> cutting = false;  ///< Set once the core has cut it.
    std::atomic<Gone> gone = Gone::Not; ///< What let its place go first, if anything.
    bool cut = false;                   ///< On the core's thread.
    bool counted = true;                ///< On the core's thread: it counts among what its source holds.
    bool live = false;                  ///< On the core's thread: it counts among the sockets that the server talks to.
};

/// What the connections share: the event loops, the core, and the threads for its slow work and its flushes. The core
/// has a loop and a thread of its own, while each connection reads, parses and writes on a strand of its own on a
/// few other threads, so that the core's thread does nothing but the core's work.
class Host
{
public:
    explicit Host(Core& core);
    ~Host();

    /// The core's answer, once it is committed together with all other requests that are ready. The connection goes
    /// on on its own strand. While the request waits its turn for slow work, its place may give way, and then its
    /// work is not done.
    asio::awaitable<WebResponse> Answer(WebRequest request, std::shared_ptr<Place> place);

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
    /// For a first request's headers, and a secure connection's handshake.
    static std::chrono::seconds HeaderTimeout() { return std::chrono::seconds(5); }
    /// Between two requests: the idle time-out while places are plenty, and less and less as they fill.
    std::chrono::milliseconds KeepAliveTimeout() const
    {
        const float left = 1 - filled.load();
        const auto idle = std::chrono::duration_cast<std::chrono::milliseconds>(idleTimeout);
        if (left >= 0.5f)
            return idle;
        return std::max(std::chrono::milliseconds(1000), std::chrono::milliseconds(static_cast<std::int64_t>(
                                                             static_cast<float>(idle.count()) * 2 * left)));
    }

    Core& core;
    /// Set once the loops have stopped, while the connections are torn down, when they can take no more work.
    std::atomic<bool> stopping = false;
    asio::io_context connectionLoop;
    /// Where all that touches the core runs. What it holds goes first, while the connections' sockets are still there.
    asio::io_context coreLoop{1};
    /// The share of the places that connections hold, from 0 to 1.
    std::atomic<float> filled = 0;
    /// Connections cut whose descriptors are not closed yet.
    std::atomic<std::size_t> cutsUnfreed = 0;
    /// Connections that have ended, uncut, whose places the core has not let go yet.
    std::atomic<std::size_t> endedUnseen = 0;
    /// Told on the core's thread when a socket has shown what it is, as the server answers it, and when the server
    /// closes it again.
    std::function<void(const std::shared_ptr<Place>&, bool live)> liveChanged;

private:
    bool StartSlowWork(SlowWork work, std::function<void(std::string)> done);
    bool StartQuickWork(QuickWork work, std::function<void(std::string)> done);
    /// Does the work on one of the pool's threads, and then calls `done` with its result on the core's.
    void RunBeside(asio::thread_pool& pool, SlowWork work, std::function<void(std::string)> done);
    void Flush(std::function<void(bool)> done);
    void CommitSoon();

    asio::thread_pool workers;
    asio::thread_pool quickWorkers; ///< Such as for playing fights again, which never wait behind a password.
    std::mutex readersMutex;
    std::vector<std::unique_ptr<Database>> readers; ///< The quick workers' stores, each used by one at a time.
    asio::thread_pool flusher{1};                   ///< Of its own, so that a flush never waits behind a password.
    const std::chrono::seconds idleTimeout;
    bool commitPosted = false;
};

// Each serves one connection until it ends, and throws when it ends badly. The place lives as long.
asio::awaitable<void> ServePlain(Host& host, asio::ip::tcp::socket socket, std::shared_ptr<Place> place);
asio::awaitable<void> ServeTls(Host& host, asio::ip::tcp::socket socket, asio::ssl::context& tls,
                               std::shared_ptr<Place> place);
}
