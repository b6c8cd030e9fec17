// Settlements over loopback against one server thread, which answers none before the disk holds it, beside bare
// commits of the same store. Target: at least half as many settlements a second as commits. The calls come from a few
// threads, so that the clients' own work does not set the pace.

#include "hosting/TestPlayer.hpp"
#include "records/FightReport.hpp"
#include "server/avatars/Avatars.hpp"

#include <benchmark/benchmark.h>

#include <thread>

namespace Ferrowind::Testing
{
namespace
{
using Clock = std::chrono::steady_clock;

constexpr int playerCount = 2000;
constexpr int clientThreads = 4;
constexpr int requestsInFlight = 64 / clientThreads; ///< For each thread.
constexpr int commitCount = 2000;

struct Player
{
    std::string session;
    std::string avatar;
};

double PerSecond(int count, Clock::time_point start)
{
    return count / std::chrono::duration<double>(Clock::now() - start).count();
}

double BareCommitRate()
{
    const TemporaryFolder folder;
    Server::Database db(folder.Path() / "bare.sqlite", Server::Database::Durability::Full);
    db.RunScript("CREATE TABLE bare (number INTEGER) STRICT");
    const Clock::time_point start = Clock::now();
    for (int number = 0; number < commitCount; ++number)
    {
        db.Run("INSERT INTO bare VALUES (?)", number);
    }
    return PerSecond(commitCount, start);
}

Json Win(const Player& player)
{
    return {{"CharacterId", player.avatar}, {"Type", "PVP"},  {"Resolution", "Win"},
            {"Situation", "EndPoint"},      {"Adversary", 1}, {"Premium", PremiumWins()},
            {"Info", FightInfo{12}}};
}

/// Has every `clientThreads`th player from `first` on call a function, several at a time.
void CallForSome(Transport& transport, const std::vector<Player>& players, const char* function, std::size_t first)
{
    std::vector<const Player*> callers;
    for (std::size_t index = first; index < players.size(); index += clientThreads)
    {
        callers.push_back(&players[index]);
    }
    BackendClient backend(transport);
    int answered = 0;
    for (int sent = 0; answered < std::ssize(callers); transport.Poll())
    {
        for (; sent < std::ssize(callers) && sent - answered < requestsInFlight; ++sent)
        {
            backend.SetSession(callers[sent]->session);
            backend.Call({.name = function, .arguments = Win(*callers[sent]), .token = Secrets::NewToken()},
                         [&](const BackendReply& reply) {
                             if (!reply.Ok() || reply.Get<int>("check", 1) == 0)
                             {
                                 std::abort();
                             }
                             ++answered;
                         });
        }
    }
}

/// Has every player call a function and returns the calls a second.
double CallForAll(TestServer& server, const std::vector<Player>& players, const char* function)
{
    std::vector<std::unique_ptr<Transport>> transports;
    transports.reserve(clientThreads);
    for (int count = 0; count < clientThreads; ++count)
    {
        transports.push_back(server.Connect());
    }
    const Clock::time_point start = Clock::now();
    {
        std::vector<std::jthread> clients;
        clients.reserve(transports.size());
        for (std::size_t first = 0; first < transports.size(); ++first)
        {
            clients.emplace_back([&, first] { CallForSome(*transports[first], players, function, first); });
        }
    }
    return PerSecond(static_cast<int>(players.size()), start);
}

void Settlements(benchmark::State& state)
{
    TestServer server(Reach::Network);
    server.AllowManyClients();
    std::vector<Player> players;
    while (players.size() < playerCount)
    {
        const TestPlayer player(server);
        const auto addAvatar = [](Server::Call& call) {
            return Server::Avatars::Add(call, "a_m_l_1", "Bench").characterId;
        };
        players.push_back({player.backend.Session(), server.As(player.id, addAvatar)});
    }
    server.setup.disposable = false;
    server.Restart();

    double settlements = 0;
    double commits = 0;
    for ([[maybe_unused]] auto round : state)
    {
        CallForAll(server, players, "setLastCombat");
        settlements += CallForAll(server, players, "updateAfterMatch");
        commits += BareCommitRate();
    }
    state.counters["settlements/s"] = benchmark::Counter(settlements, benchmark::Counter::kAvgIterations);
    state.counters["bare commits/s"] = benchmark::Counter(commits, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = settlements / commits;
}

BENCHMARK(Settlements)->Iterations(3)->UseRealTime()->Unit(benchmark::kSecond);
}
}

BENCHMARK_MAIN();
