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

/// What holds places: an IPv4 address, or the network of 64 bits of an IPv6 one, which one machine commonly has whole.
asio::ip::address HolderOf(const asio::ip::address& address)
{
    if (!address.is_v6() || address.to_v6().is_v4_mapped())
        return address;
    auto bytes = address.to_v6().to_bytes();
    std::fill(bytes.begin() + bytes.size() / 2, bytes.end(), 0);
    return asio::ip::address_v6(bytes);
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

/// How many places each holder has of one kind, and who has most.
class Holdings
{
public:
    using BySize = std::set<std::pair<std::size_t, asio::ip::address>>;

    std::size_t Of(const asio::ip::address& holder) const
    {
        const auto found = counts.find(holder);
        return found == counts.end() ? 0 : found->second;
    }

    std::size_t Total() const { return total; }

    /// The biggest last.
    const BySize& Sizes() const { return sizes; }

    void Change(const asio::ip::address& holder, bool more)
    {
        const std::size_t before = Of(holder);
        const std::size_t after = more ? before + 1 : before - 1;
        total = more ? total + 1 : total - 1;
        sizes.erase({before, holder});
        if (after > 0)
        {
            sizes.emplace(after, holder);
            counts[holder] = after;
        }
        else
        {
            counts.erase(holder);
        }
    }

private:
    std::map<asio::ip::address, std::size_t> counts;
    BySize sizes;
    std::size_t total = 0;
};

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
        host.liveChanged = [this](const std::shared_ptr<Place>& place, bool live) { SetLive(place, live); };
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
    std::size_t cutCount = 0;                     ///< Places cut before they ended, that are not let go yet.
    std::map<asio::ip::address, Places> bySource; ///< Each holder's places, oldest first, cut ones too.
    /// What each holder holds that could give way: all but the places cut and the sockets that the server talks to,
    /// which give way only to keep their share, so that a signed-in device's line makes its address no bigger a holder.
    Holdings uncut;
    /// The sockets that the server talks to, by holder.
    Holdings live;

    /// When each holder last lost a place before it was answered there.
    std::map<asio::ip::address, std::chrono::steady_clock::time_point> cutAt;

    /// A holder that lost a place lately before it was answered there makes no room for a while, so that many that
    /// hold little cannot take turns cutting each other's.
    bool GaveWayLately(const asio::ip::address& holder)
    {
        constexpr auto pause = std::chrono::seconds(10);
        const auto now = std::chrono::steady_clock::now();
        constexpr std::size_t remembered = 65536;
        if (cutAt.size() >= remembered)
            std::erase_if(cutAt, [now, pause](const auto& entry) { return now - entry.second >= pause; });
        const auto found = cutAt.find(holder);
        return found != cutAt.end() && now - found->second < pause;
    }

    void Uncount(Place& place)
    {
        if (std::exchange(place.counted, false))
            uncut.Change(HolderOf(place.source), false);
    }

    /// Sockets that the server talks to take at most three quarters of the places, so that requests always find room.
    static std::size_t LiveCapacity()
    {
        const std::size_t capacity = ConnectionCapacity();
        return capacity - capacity / 4;
    }

    void SetLive(const std::shared_ptr<Place>& place, bool now)
    {
        if (place->cut || std::exchange(place->live, now) == now)
            return;
        const asio::ip::address holder = HolderOf(place->source);
        live.Change(holder, now);
        if (now)
        {
            Uncount(*place);
            // Once the channel is done with its turn, in which it may close the line again, as to say why it refuses
            // it.
            host.PostToCore([this, place] { KeepLiveShare(place); });
        }
        else if (!std::exchange(place->counted, true))
        {
            uncut.Change(holder, true);
        }
    }

    /// Beyond their share, the holder with most such sockets gives up its oldest one to a holder that holds fewer,
    /// and else the newest one is cut, so that holders that hold as many as each other do not take turns.
    void KeepLiveShare(const std::shared_ptr<Place>& place)
    {
        if (!place->live || live.Total() <= LiveCapacity())
            return;
        const auto [most, biggest] = *live.Sizes().rbegin();
        if (most <= live.Of(HolderOf(place->source)))
        {
            Cut(place);
            return;
        }
        std::shared_ptr<Place> oldest;
        for (const std::shared_ptr<Place>& other : bySource.at(biggest))
        {
            if (other->live && (!oldest || other->since < oldest->since))
                oldest = other;
        }
        Cut(oldest);
    }

    /// The places that give way, in the order in which they do: those that have shown nothing, then those idle between
    /// requests, which were answered and can ask again at once, then requests that wait their turn for slow work, which
    /// would have to be asked again, and last those that have shown nothing yet, in their first second. That second
    /// is time enough for a game to send what it came to send, so that a newcomer cuts no game's new connection
    /// before its request is read while anything else could give way.
    enum class Giving
    {
        Nothing,
        Idle,
        Queued,
        Fresh
    };

    static bool GivesWay(const Place& place, Giving giving, std::int64_t now)
    {
        constexpr std::int64_t fresh = std::chrono::nanoseconds(std::chrono::seconds(1)).count();
        const Stage stage = place.stage;
        switch (giving)
        {
        case Giving::Nothing:
        case Giving::Fresh:
            if (stage == Stage::Greeting || stage == Stage::Receiving || stage == Stage::Unproven)
                return (now - place.since < fresh) == (giving == Giving::Fresh);
            return stage == Stage::Closing && giving == Giving::Nothing;
        case Giving::Idle: return stage == Stage::Idle;
        case Giving::Queued: return stage == Stage::Queued;
        }
        return false;
    }

    /// The places of a holder that it holds for little now, by their stages: those that have ended, or are at work or
    /// wait their turn for it, or talk with the server, hold nothing against it, though the core may not have heard
    /// yet that they ended.
    static std::size_t Weak(const Places& places)
    {
        return static_cast<std::size_t>(
            std::ranges::count_if(places, [](const auto& place) { return !place->cut && place->ShowsLittle(); }));
    }

    /// The places that connections hold: those neither cut nor ended.
    std::size_t PlacesHeld() const { return openCount - cutCount - host.endedUnseen; }

    /// The descriptors that connections hold: those not cut, as ended ones close theirs only just now, and those cut
    /// that have not closed yet.
    std::size_t DescriptorsHeld() const { return openCount - cutCount + host.cutsUnfreed; }

    /// Cuts a connection of the holders that hold most places, one that has shown least of itself, in the order of
    /// `Giving`: the oldest one in its first headers, in a body still arriving or with a socket that the server has
    /// not answered or has closed, else the oldest one idle between requests, and so on. So many holders of one place
    /// each give way oldest first, as one holder of many does. A holder that gave way before it was answered is held
    /// back for a while. False when none of the biggest holders tried has such a one.
    bool MakeRoom()
    {
        constexpr int holdersTried = 1024;
        const std::int64_t now = std::chrono::steady_clock::now().time_since_epoch().count();
        for (const Giving giving : {Giving::Nothing, Giving::Idle, Giving::Queued, Giving::Fresh})
        {
            std::shared_ptr<Place> oldest;
            asio::ip::address holderOfOldest;
            std::size_t level = 0;
            int tried = 0;
            for (auto holder = uncut.Sizes().rbegin(); holder != uncut.Sizes().rend() && tried < holdersTried;
                 ++holder, ++tried)
            {
                // A smaller holder is tried only when no bigger one had such a place. Connections in their first
                // second go oldest first whoever holds them, so that a game that holds a line or two more than each
                // of many newcomers does not lose its new one to them.
                if (oldest && holder->first < level && giving != Giving::Fresh)
                    break;
                level = holder->first;
                for (const std::shared_ptr<Place>& place : bySource.at(holder->second))
                {
                    if (place->cut || !GivesWay(*place, giving, now))
                        continue;
                    if (!oldest || place->since < oldest->since)
                    {
                        oldest = place;
                        holderOfOldest = holder->second;
                    }
                    break;
                }
            }
            if (oldest)
            {
                if (giving != Giving::Idle)
                    cutAt[holderOfOldest] = std::chrono::steady_clock::now();
                Cut(oldest);
                return true;
            }
        }
        return false;
    }

    void Cut(const std::shared_ptr<Place>& place)
    {
        place->cut = true;
        if (place->LetGo(Place::Gone::Cut))
            ++cutCount;
        Uncount(*place);
        if (std::exchange(place->live, false))
            live.Change(HolderOf(place->source), false);
        ++host.cutsUnfreed;
        Place::Cut(place, host.cutsUnfreed);
    }

    /// Cuts the holder's own connection that has shown least, an idle one first, so that its new one takes that
    /// place. Its requests that wait stay. False when it has none.
    bool GiveWayToOwn(const Places& own)
    {
        const std::int64_t now = std::chrono::steady_clock::now().time_since_epoch().count();
        for (const Giving giving : {Giving::Idle, Giving::Nothing, Giving::Fresh})
        {
            for (const std::shared_ptr<Place>& place : own)
            {
                if (!place->cut && GivesWay(*place, giving, now))
                {
                    Cut(place);
                    return true;
                }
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
            // Connections that gave way close on their own threads a moment later. Until then new ones wait their turn
            // in the queue rather than being turned away for want of a descriptor that is about to be free.
            while (DescriptorsHeld() >= ConnectionCapacity() + reservedDescriptors / 2)
            {
                asio::steady_timer timer(host.coreLoop, std::chrono::milliseconds(1));
                co_await timer.async_wait(asio::use_awaitable);
            }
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
        const asio::ip::address holder = HolderOf(source);
        const auto perSource = static_cast<std::size_t>(host.core.Shared().settings.connectionsPerSource);
        Places& own = bySource[holder];
        const auto forget = [&] {
            if (own.empty())
                bySource.erase(holder);
        };
        if (own.size() >= perSource)
            return forget();
        const std::size_t capacity = ConnectionCapacity();
        // When places run short, only an address that holds nothing that could give way, or far less than the
        // biggest holder, and that has not lately lost a place before it was answered makes room, and the biggest
        // holder gives way; the others' new connections are closed at once, which frees them at once. So many
        // addresses that hold one place each cannot keep out a player whose other connections are at work, nor take
        // turns cutting each other's. An address whose idle line gave way was answered on it and may come back at
        // once, as a game does. A signed-in game, which holds a socket that the server talks to, has shown who it
        // is, and what it lost lately does not hold it back. Any address's new connection may take the place of its
        // own idle one, as its game would have used that anyway, which costs nobody else a place.
        if (PlacesHeld() >= capacity)
        {
            const std::size_t weak = Weak(own);
            const std::size_t biggest = uncut.Sizes().empty() ? 0 : uncut.Sizes().rbegin()->first;
            const bool signedIn = live.Of(holder) > 0;
            const bool small = weak == 0 || weak * 2 + 1 < biggest;
            if (!(small && (signedIn || !GaveWayLately(holder)) && MakeRoom()) && !GiveWayToOwn(own))
                return forget();
        }
        ++openCount;
        host.filled = capacity == 0 ? 1.0f : static_cast<float>(openCount) / static_cast<float>(capacity);

        socket.set_option(tcp::no_delay(true), error);
        const asio::any_io_executor strand = socket.get_executor();
        const auto place = std::make_shared<Place>(strand, source);
        const auto entry = own.insert(own.end(), place);
        uncut.Change(holder, true);
        auto connection =
            tls ? ServeTls(host, std::move(socket), *tls, place) : ServePlain(host, std::move(socket), place);
        asio::co_spawn(
            strand, std::move(connection), [this, holder, entry, capacity, place](const std::exception_ptr&) {
                place->End(host.endedUnseen);
                host.PostToCore([this, holder, entry, capacity] {
                    if ((*entry)->gone == Place::Gone::Cut)
                        --cutCount;
                    else
                        --host.endedUnseen;
                    Uncount(**entry);
                    if (std::exchange((*entry)->live, false))
                        live.Change(holder, false);
                    --openCount;
                    host.filled = capacity == 0 ? 1.0f : static_cast<float>(openCount) / static_cast<float>(capacity);
                    Places& own = bySource.at(holder);
                    own.erase(entry);
                    if (own.empty())
                        bySource.erase(holder);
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
