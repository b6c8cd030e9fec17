#include "server/network/Listener.hpp"

#include "base/Log.hpp"
#include "base/Numbers.hpp"
#include "server/network/Host.hpp"

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/redirect_error.hpp>
#include <boost/asio/signal_set.hpp>
#include <boost/asio/ssl/context.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/strand.hpp>
#include <sys/resource.h>

#include <list>
#include <map>
#include <set>
#include <thread>

namespace Ferrowind::Server
{
namespace
{
using asio::ip::tcp;

constexpr std::chrono::milliseconds tickInterval(200);

/// The threads that read, parse and write the connections, beside the core's own.
constexpr int connectionThreads = 2;

/// File descriptors that connections never take: for the store, its log, the outbox and the pictures.
constexpr rlim_t reservedDescriptors = 64;

/// How many connections may be open at once, so that the server is never short of a file descriptor.
std::size_t ConnectionCapacity()
{
    rlimit limit{};
    getrlimit(RLIMIT_NOFILE, &limit);
    if (limit.rlim_cur == RLIM_INFINITY)
        return std::numeric_limits<std::size_t>::max();
    return limit.rlim_cur > reservedDescriptors ? limit.rlim_cur - reservedDescriptors : 0;
}

tcp::endpoint ParseEndpoint(const std::string& address)
{
    const std::size_t colon = address.rfind(':');
    std::string host = address.substr(0, colon);
    std::erase_if(host, [](char letter) { return letter == '[' || letter == ']'; });
    boost::system::error_code error;
    const auto ip = asio::ip::make_address(host, error);
    const auto port = Numbers::ParseInteger(address.substr(colon + 1));
    if (error || !port || !std::in_range<std::uint16_t>(*port))
        throw std::runtime_error(fmt::format("\"{}\" is no address to listen at; write it as 127.0.0.1:8700", address));
    return {ip, static_cast<std::uint16_t>(*port)};
}

std::optional<asio::ssl::context> LoadTls(const ListenerOptions& options)
{
    if (options.certificateFile.empty() && options.keyFile.empty())
        return std::nullopt;
    try
    {
        asio::ssl::context tls(asio::ssl::context::tls_server);
        SSL_CTX_set_min_proto_version(tls.native_handle(), TLS1_2_VERSION);
        tls.use_certificate_chain_file(options.certificateFile);
        tls.use_private_key_file(options.keyFile, asio::ssl::context::pem);
        return tls;
    }
    catch (const boost::system::system_error& error)
    {
        throw std::runtime_error(fmt::format("Cannot use the certificate \"{}\" with the key \"{}\": {}",
                                             options.certificateFile, options.keyFile, error.code().message()));
    }
}

tcp::acceptor Listen(asio::io_context& io, const std::string& address, bool secure)
{
    const tcp::endpoint endpoint = ParseEndpoint(address);
    if (!secure && !endpoint.address().is_loopback())
        throw std::runtime_error("Passwords would cross the network in the clear: give --cert and --key");
    try
    {
        return {io, endpoint};
    }
    catch (const boost::system::system_error& error)
    {
        throw std::runtime_error(fmt::format("Cannot listen at {}: {}", address, error.code().message()));
    }
}
}

class Listener::Loop
{
public:
    Loop(Core& core, const ListenerOptions& options)
        : tls(LoadTls(options)),
          host(core),
          acceptor(Listen(host.coreLoop, options.address, tls.has_value())),
          signals(host.coreLoop)
    {
        const auto rethrow = [](const std::exception_ptr& failure) { std::rethrow_exception(failure); };
        asio::co_spawn(host.coreLoop, Accept(), rethrow);
        asio::co_spawn(host.coreLoop, Tick(), rethrow);
    }

    std::optional<asio::ssl::context> tls;
    Host host;
    tcp::acceptor acceptor;
    asio::signal_set signals;

private:
    using Places = std::list<std::shared_ptr<Place>>;

    std::size_t openCount = 0;
    std::size_t cutCount = 0;                                  ///< Places cut whose descriptors are not yet free.
    std::map<asio::ip::address, Places> bySource;              ///< Each address's places, oldest first.
    std::set<std::pair<std::size_t, asio::ip::address>> sizes; ///< How many places each address holds.

    void Resize(const asio::ip::address& source, std::size_t before, std::size_t after)
    {
        sizes.erase({before, source});
        if (after > 0)
            sizes.emplace(after, source);
    }

    /// Cuts a connection of the address that holds most places, one that has shown least of itself: one in its first
    /// headers or with a socket that the server has not answered, else one idle between requests, the oldest first.
    /// False when none of the biggest holders has such a one.
    bool MakeRoom()
    {
        constexpr int holdersTried = 8;
        int tried = 0;
        for (auto holder = sizes.rbegin(); holder != sizes.rend() && tried < holdersTried; ++holder, ++tried)
        {
            const Places& own = bySource.at(holder->second);
            for (const Stage weakest : {Stage::Greeting, Stage::Idle})
            {
                const auto found = std::ranges::find_if(own, [weakest](const std::shared_ptr<Place>& place) {
                    const Stage stage = place->stage;
                    const bool unproven = stage == Stage::Greeting || stage == Stage::Unproven;
                    return !place->cut && (weakest == Stage::Greeting ? unproven : stage == Stage::Idle);
                });
                if (found == own.end())
                    continue;
                (*found)->cut = true;
                ++cutCount;
                Place::Cut(*found);
                return true;
            }
        }
        return false;
    }

    // Takes all that wait at once, a few dozen at a time, so that what the connections that it let in and those that
    // it cut ask of the core gets its turn. One for each turn of the loop would give each its own commit.
    asio::awaitable<void> Accept()
    {
        constexpr int burst = 32;
        acceptor.non_blocking(true);
        for (int accepted = 0;; ++accepted)
        {
            if (accepted % burst == burst - 1)
                co_await asio::post(host.coreLoop, asio::use_awaitable);
            boost::system::error_code error;
            // Each connection on a strand of its own.
            const asio::any_io_executor strand = asio::make_strand(host.connectionLoop);
            tcp::socket socket = acceptor.accept(strand, error);
            if (error == asio::error::would_block)
                socket = co_await acceptor.async_accept(strand, asio::redirect_error(asio::use_awaitable, error));
            if (!error)
            {
                Admit(std::move(socket));
                continue;
            }
            // Most likely out of file descriptors, which only time mends.
            Log::Warning("Server: cannot accept a connection: {}", error.message());
            co_await Pause();
        }
    }

    /// Serves the connection, unless its source holds too many already. When the server has no place to spare, a
    /// connection that has shown least of itself gives way, and when none will, the new one is closed at once, which
    /// frees its descriptor.
    void Admit(tcp::socket socket)
    {
        boost::system::error_code error;
        const asio::ip::address source = socket.remote_endpoint(error).address();
        if (error)
            return;
        const auto perSource = static_cast<std::size_t>(host.core.Shared().settings.connectionsPerSource);
        Places& own = bySource[source];
        const std::size_t held = own.size();
        const auto forget = [&] {
            if (own.empty())
                bySource.erase(source);
        };
        if (held >= perSource)
            return forget();
        const std::size_t capacity = ConnectionCapacity();
        // When places run short, only an address that holds far fewer than the biggest holder makes room, and the
        // biggest holder gives way; the others' new connections are closed at once, which frees them at once. Cut
        // ones hold their descriptors a moment longer, within half the reserve.
        if (openCount - cutCount >= capacity)
        {
            const std::size_t biggest = sizes.empty() ? 0 : sizes.rbegin()->first;
            if (held * 2 + 1 >= biggest || openCount >= capacity + reservedDescriptors / 2 || !MakeRoom())
                return forget();
        }
        ++openCount;
        host.filled = capacity == 0 ? 1.0f : static_cast<float>(openCount) / static_cast<float>(capacity);

        socket.set_option(tcp::no_delay(true), error);
        const asio::any_io_executor strand = socket.get_executor();
        const auto place = std::make_shared<Place>(strand, source);
        const auto entry = own.insert(own.end(), place);
        Resize(source, held, held + 1);
        auto connection =
            tls ? ServeTls(host, std::move(socket), *tls, place) : ServePlain(host, std::move(socket), place);
        asio::co_spawn(strand, std::move(connection), [this, source, entry, capacity](const std::exception_ptr&) {
            host.PostToCore([this, source, entry, capacity] {
                if ((*entry)->cut)
                    --cutCount;
                --openCount;
                host.filled = capacity == 0 ? 1.0f : static_cast<float>(openCount) / static_cast<float>(capacity);
                Places& own = bySource.at(source);
                own.erase(entry);
                Resize(source, own.size() + 1, own.size());
                if (own.empty())
                    bySource.erase(source);
            });
        });
    }

    asio::awaitable<void> Tick()
    {
        while (true)
        {
            co_await Pause();
            host.core.Tick();
        }
    }

    asio::awaitable<void> Pause()
    {
        asio::steady_timer timer(host.coreLoop, tickInterval);
        co_await timer.async_wait(asio::use_awaitable);
    }
};

Listener::Listener(Core& core, const ListenerOptions& options) : loop(std::make_unique<Loop>(core, options)) {}

Listener::~Listener() = default;

std::string Listener::Url() const
{
    const tcp::endpoint endpoint = loop->acceptor.local_endpoint();
    const std::string ip = endpoint.address().to_string();
    return fmt::format("{}://{}:{}", loop->tls ? "https" : "http", endpoint.address().is_v6() ? "[" + ip + "]" : ip,
                       endpoint.port());
}

void Listener::StopOnSignals()
{
    loop->signals.add(SIGTERM);
    loop->signals.add(SIGINT);
    loop->signals.async_wait([this](const boost::system::error_code&, int) { Stop(); });
}

void Listener::Run()
{
    Host& host = loop->host;
    const auto waiting = asio::make_work_guard(host.connectionLoop);
    std::vector<std::jthread> connections;
    connections.reserve(connectionThreads);
    for (int count = 0; count < connectionThreads; ++count)
        connections.emplace_back([&host] { host.connectionLoop.run(); });
    host.coreLoop.run();
    host.connectionLoop.stop();
}

void Listener::Stop()
{
    loop->host.coreLoop.stop();
    loop->host.connectionLoop.stop();
}
}
