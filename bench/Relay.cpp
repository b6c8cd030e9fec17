// 2,000 fights at once through one server over loopback, each side at about four times the pace of real play.
// Target: an echo within 20 ms for 99 in 100 events. The client plays them on a few threads, so that its own work does
// not set the pace.

#include "hosting/TestPlayer.hpp"
#include "server/avatars/Avatars.hpp"
#include "services/RelayClient.hpp"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <thread>

namespace Ferrowind::Testing
{
namespace
{
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int fightCount = 2000;
constexpr auto measuredTime = 10s;
constexpr auto eventInterval = 500ms;
constexpr int ping = 101;
constexpr int clientThreads = 4;

/// The sizes of one round's events: the hand, three short phases and a ping.
constexpr std::size_t eventSizes[] = {7000, 450, 450, 450, 16};

/// One side of a fight, which times how long its own events take to come back.
class Fighter
{
public:
    /// Each starts somewhere else in its round.
    Fighter(Transport& transport, const Relay::Join& join, std::size_t number) : client(transport), sent(number)
    {
        client.Connect(join);
    }

    bool IsPaired() const { return paired; }

    void SendNext(Clock::time_point now)
    {
        const std::size_t size = eventSizes[sent++ % std::size(eventSizes)];
        client.Raise(ping, std::string(size, 'x'), {.toSelf = true, .reliable = true});
        awaited.push_back(now);
    }

    void Receive(std::vector<double>& echoes)
    {
        client.Update(0);
        while (const std::optional<Relay::Message> message = client.Receive())
        {
            if (const auto* joined = std::get_if<Relay::Joined>(&*message))
            {
                seat = joined->actorNumber;
                paired = joined->players.size() == 2;
            }
            else if (const auto* event = std::get_if<Relay::Event>(&*message); event && event->sender == seat)
            {
                echoes.push_back(std::chrono::duration<double, std::milli>(Clock::now() - awaited.front()).count());
                awaited.pop_front();
            }
            else if (!event && !std::holds_alternative<Relay::PlayerEntered>(*message))
            {
                throw std::runtime_error("a fight broke off");
            }
            paired = paired || std::holds_alternative<Relay::PlayerEntered>(*message);
        }
    }

private:
    RelayClient client;
    std::size_t sent;
    int seat = 0;
    bool paired = false;
    std::deque<Clock::time_point> awaited;
};

Relay::Join SignUp(TestServer& server)
{
    TestPlayer player(server);
    server.As(player.id, [](Server::Call& call) { Server::Avatars::Add(call, "a_m_l_1", "Bench"); });
    const std::string appId = server.setup.settings.relayAppIds.front();
    return {.appId = appId,
            .credentials = {player.id, player.Call("GetRelayToken", {{"AppId", appId}})["Token"]},
            .filter = Relay::LevelFilter(1),
            .roomProperties = {1, 5}};
}

/// The fighters that one of the client's threads plays, over a transport of their own, so that the client's own work
/// per event stays well below the echo it times.
struct Group
{
    std::unique_ptr<Transport> transport;
    std::deque<Fighter> fighters;
    std::vector<double> echoes;

    void Poll()
    {
        transport->Poll();
        std::ranges::for_each(fighters, [&](Fighter& fighter) { fighter.Receive(echoes); });
    }

    bool IsPaired() const { return std::ranges::all_of(fighters, &Fighter::IsPaired); }

    /// Each fighter sends an event every `eventInterval`, the group's fighters one after another.
    void Play(Clock::time_point start)
    {
        const Clock::duration gap = Clock::duration(eventInterval) / fighters.size();
        for (std::size_t sent = 0; Clock::now() - start < measuredTime; Poll())
        {
            for (; start + gap * sent <= Clock::now(); ++sent)
            {
                fighters[sent % fighters.size()].SendNext(start + gap * sent);
            }
        }
    }
};

void SimultaneousFights(benchmark::State& state)
{
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);

    TestServer server(Reach::Network);
    server.AllowManyClients();
    std::vector<Group> groups(clientThreads);
    for (Group& group : groups)
    {
        group.transport = server.Connect();
    }
    for (std::size_t number = 0; number < 2 * fightCount; ++number)
    {
        Group& group = groups[number % groups.size()];
        group.fighters.emplace_back(*group.transport, SignUp(server), number);
        group.transport->Poll();
    }
    while (!std::ranges::all_of(groups, &Group::IsPaired))
    {
        std::ranges::for_each(groups, &Group::Poll);
    }

    for ([[maybe_unused]] auto round : state)
    {
        const Clock::time_point start = Clock::now();
        std::vector<std::jthread> threads;
        threads.reserve(groups.size());
        for (Group& group : groups)
        {
            threads.emplace_back([&group, start] { group.Play(start); });
        }
    }

    std::vector<double> echoes;
    for (const Group& group : groups)
    {
        echoes.insert(echoes.end(), group.echoes.begin(), group.echoes.end());
    }
    std::ranges::sort(echoes);
    state.counters["fights"] = fightCount;
    state.counters["events/s"] = benchmark::Counter(static_cast<double>(echoes.size()), benchmark::Counter::kIsRate);
    state.counters["median ms"] = echoes[echoes.size() / 2];
    state.counters["p99 ms"] = echoes[echoes.size() * 99 / 100];
}

BENCHMARK(SimultaneousFights)->Iterations(1)->UseRealTime()->Unit(benchmark::kSecond);
}
}

BENCHMARK_MAIN();
