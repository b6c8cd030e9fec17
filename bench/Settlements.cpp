// Settlements over loopback against a server that runs one at a time and answers none before the disk holds it,
// beside bare commits of the same store. Target: at least half as many settlements a second as commits. The calls come
// from a few threads, so that the clients' own work does not set the pace. Each settles a fight against the computer
// that was played to its end, which the server plays again.
//
// SettlementWork is the core's own work for a settlement, without the network: the same calls, their bodies parsed
// beforehand as a connection does, handed straight to the dispatcher on this thread, a few to each commit, and timed
// on this thread's clock. The work that the server does beside the core, running the call on a store that only reads,
// with the reading of the fighters and the playing of the fight again, is done on this thread too, on a store of its
// own, and timed apart. "run again" is the share of the settlements that the core had to run itself.
//
// Settlements/Seated settles fights between two players that the relay seated, from what the relay saw in their rooms,
// which the server also plays again.
// Replays is what playing one fight again costs, alone: the reading of the fighter, and the replay itself, which the
// server does on a thread of the quick work.

#include "hosting/OnlineFight.hpp"
#include "hosting/TestPlayer.hpp"
#include "records/FightReport.hpp"
#include "server/Context.hpp"
#include "server/avatars/Avatars.hpp"
#include "server/fights/ComputerFights.hpp"
#include "services/network/NetworkTransport.hpp"

#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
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
constexpr std::chrono::milliseconds clientWait(5);

struct Player
{
    std::string id;
    std::string session;
    std::string avatar;
    std::vector<PlayedRound> played; ///< The rounds of the fight that it has open.
    bool loses = false;              ///< What it reports of a fight that the relay seated.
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
    return {{"CharacterId", player.avatar}, {"Type", "PVP"},          {"Resolution", player.loses ? "Lose" : "Win"},
            {"Situation", "EndPoint"},      {"Adversary", 1},         {"Premium", PremiumWins()},
            {"Info", FightInfo{12}},        {"Played", player.played}};
}

/// Plays a fight against the computer to its end, picking by lot, as the player's game would report it.
std::vector<PlayedRound> PlayOut(Server::Call& call, const std::string& avatar, const ComputerOpponent& opponent,
                                 const FightDice& dice)
{
    const MatchTables tables = Server::ComputerFights::Tables(call);
    ComputerFight fight(tables,
                        {.player = Server::ComputerFights::PlayerCorner(call, avatar),
                         .computer = MakeComputerCorner(tables, dice, opponent),
                         .type = TypeMatch::PVP,
                         .lastRound = call.rules.gameRules->maxRounds},
                        dice);
    Random hand(dice.Seed());
    std::vector<PlayedRound> rounds;
    while (!fight.IsOver())
    {
        PlayedRound& round = rounds.emplace_back(PlayedRound{hand.Pick(fight.Hand())->itemId});
        fight.Play(round.cd);
        if (fight.AwaitsChance())
        {
            round.cv = hand.Value();
            fight.Chance(*round.cv);
        }
    }
    return rounds;
}

/// Plays each player's open fight, while the server is idle.
void PlayOpenFights(TestServer& server, std::vector<Player>& players)
{
    for (Player& player : players)
    {
        const auto [seed, opponent] = server.Db()
                                          .One<std::tuple<std::uint64_t, ComputerOpponent>>(
                                              "SELECT seed, computer FROM last_fights WHERE account_id = ?", player.id)
                                          .value();
        player.played = server.As(
            player.id, [&](Server::Call& call) { return PlayOut(call, player.avatar, opponent, FightDice(seed)); });
    }
}

/// The CPU time of each of this process's threads so far, by its id.
std::map<std::string, double> ThreadTimes()
{
    std::map<std::string, double> times;
    for (const auto& thread : std::filesystem::directory_iterator("/proc/self/task"))
    {
        std::ifstream stat(thread.path() / "schedstat");
        double nanoseconds = 0;
        if (stat >> nanoseconds)
            times[thread.path().filename()] = nanoseconds * 1e-9;
    }
    return times;
}

/// The CPU time that the busiest thread took between two readings: with the server's core the busiest, its own.
double BusiestThread(const std::map<std::string, double>& before, const std::map<std::string, double>& after)
{
    double most = 0;
    for (const auto& [thread, time] : after)
        most = std::max(most, time - (before.contains(thread) ? before.at(thread) : 0));
    return most;
}

/// Has every `clientThreads`th player from `first` on call a function, several at a time.
void CallForSome(NetworkTransport& transport, const std::vector<Player>& players, const char* function,
                 std::size_t first)
{
    std::vector<const Player*> callers;
    for (std::size_t index = first; index < players.size(); index += clientThreads)
    {
        callers.push_back(&players[index]);
    }
    BackendClient backend(transport);
    int answered = 0;
    int unpaid = 0;
    // A client waits for its answers, as a game's network thread would, and leaves the machine to the server.
    for (int sent = 0; answered < std::ssize(callers); transport.Poll(), transport.WaitForWeb(clientWait))
    {
        for (; sent < std::ssize(callers) && sent - answered < requestsInFlight; ++sent)
        {
            backend.SetSession(callers[sent]->session);
            backend.Call({.name = function, .arguments = Win(*callers[sent]), .token = Secrets::NewToken()},
                         [&](const BackendReply& reply) {
                             // A fight lost to penalties is settled for nothing; any other pays.
                             unpaid += reply.Get<int>("check", 1) == 0 ? 1 : 0;
                             if (!reply.Ok() || unpaid > std::ssize(callers) / 20)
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
    std::vector<std::unique_ptr<NetworkTransport>> transports;
    transports.reserve(clientThreads);
    for (int count = 0; count < clientThreads; ++count)
    {
        transports.push_back(std::make_unique<NetworkTransport>(server.Url()));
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

std::vector<Player> AddPlayers(TestServer& server, int count)
{
    std::vector<Player> players;
    while (std::ssize(players) < count)
    {
        const TestPlayer player(server);
        const auto addAvatar = [](Server::Call& call) {
            return Server::Avatars::Add(call, "a_m_l_1", "Bench").characterId;
        };
        players.push_back({player.id, player.backend.Session(), server.As(player.id, addAvatar)});
    }
    return players;
}

/// With `seated` each fight is one that the relay seated, which the server settles by playing again what the relay
/// saw in its room.
void Settlements(benchmark::State& state, bool seated)
{
    TestServer server(Reach::Network);
    server.AllowManyClients();
    std::vector<Player> players = AddPlayers(server, playerCount);
    server.setup.disposable = false;
    server.Restart();

    double settlements = 0;
    double commits = 0;
    double busiest = 0;
    Random random(1);
    for ([[maybe_unused]] auto round : state)
    {
        std::vector<std::pair<Testing::OnlineFight, std::shared_ptr<Server::RoomRecord>>> rooms;
        if (seated)
        {
            for (std::size_t index = 0; index + 1 < players.size(); index += 2)
            {
                const Testing::OnlineFight online(server, {players[index].id, players[index + 1].id});
                rooms.emplace_back(online, online.Seat());
                players[index + 1].loses = true;
            }
        }
        CallForAll(server, players, "setLastCombat");
        for (const auto& [online, room] : rooms)
            online.Say(*room, online.Play(random), std::chrono::seconds(5));
        if (!seated)
            PlayOpenFights(server, players);
        // Long enough for the rounds that each has played.
        server.Skip(std::chrono::minutes(10));
        const auto before = ThreadTimes();
        settlements += CallForAll(server, players, "updateAfterMatch");
        busiest += BusiestThread(before, ThreadTimes());
        commits += BareCommitRate();
    }
    state.counters["busiest thread µs"] = busiest * 1e6 / (playerCount * static_cast<double>(state.iterations()));
    state.counters["settlements/s"] = benchmark::Counter(settlements, benchmark::Counter::kAvgIterations);
    state.counters["bare commits/s"] = benchmark::Counter(commits, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = settlements / commits;
    // Read while the server is idle.
    state.counters["run again"] =
        static_cast<double>(server.Requests().RunAgain()) / (playerCount * static_cast<double>(state.iterations()));
}

double ThreadSeconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

constexpr int workPlayers = 300;
constexpr int requestsPerCommit = 8;

/// A request with its body parsed, as a connection hands it to the core.
struct Request
{
    WebRequest request;
    std::optional<Json> body;
};

/// Does the quick work on this thread as soon as the dispatcher hands it over, on a store of its own as a thread of the
/// quick work would, and times it apart. The calls go on with its results once all are handed over.
class QuickWorkHere
{
public:
    QuickWorkHere(Server::Dispatcher& dispatcher, Server::Database& store)
        : dispatcher(dispatcher), reader(store.OpenReader())
    {
        dispatcher.SetQuickWorker([this](Server::QuickWork work, std::function<void(std::string)> done) {
            const double start = ThreadSeconds();
            std::string result = work(*reader);
            seconds += ThreadSeconds() - start;
            resumed.emplace_back([done = std::move(done), result = std::move(result)] { done(result); });
            return true;
        });
    }
    ~QuickWorkHere() { dispatcher.SetQuickWorker({}); }
    QuickWorkHere(const QuickWorkHere&) = delete;
    QuickWorkHere& operator=(const QuickWorkHere&) = delete;

    /// Has the calls go on with the results, and commits them, until none waits.
    void Finish()
    {
        while (!resumed.empty())
        {
            for (const auto& resume : std::exchange(resumed, {}))
                resume();
            dispatcher.Commit();
        }
    }

    double seconds = 0; ///< Spent on the work.

private:
    Server::Dispatcher& dispatcher;
    std::unique_ptr<Server::Database> reader;
    std::vector<std::function<void()>> resumed;
};

/// Has the dispatcher run every player's call, a few to each commit, and gives back the answers in order.
[[gnu::noinline]] std::vector<std::string> Dispatch(Server::Dispatcher& dispatcher, QuickWorkHere& quick,
                                                    std::vector<Request> requests)
{
    std::vector<std::string> answers(requests.size());
    for (std::size_t index = 0; index < requests.size(); ++index)
    {
        const auto keep = [&answers, index](const WebResponse& response) {
            if (!response.Ok())
                std::abort();
            answers[index] = response.body;
        };
        dispatcher.Handle(std::move(requests[index].request), keep, std::move(requests[index].body));
        if ((index + 1) % requestsPerCommit == 0 || index + 1 == requests.size())
            dispatcher.Commit();
    }
    quick.Finish();
    return answers;
}

/// Apart, so that an instruction count can be limited to the settlements: valgrind --toggle-collect='*Settle(*'
[[gnu::noinline]] std::vector<std::string> Settle(Server::Dispatcher& dispatcher, QuickWorkHere& quick,
                                                  std::vector<Request> requests)
{
    std::vector<std::string> answers = Dispatch(dispatcher, quick, std::move(requests));
    benchmark::ClobberMemory(); // keeps the call from becoming a jump, which the count would not see end
    return answers;
}

std::vector<Request> Requests(const std::vector<Player>& players, const char* function, int round)
{
    std::vector<Request> requests;
    for (std::size_t index = 0; index < players.size(); ++index)
    {
        const std::string token = fmt::format("{}-{}-{}", function, round, index);
        WebRequest request =
            EncodeRequest({.name = function, .arguments = Win(players[index]), .token = token}, players[index].session);
        std::optional<Json> body = Server::Dispatcher::ParseAhead(request);
        requests.push_back({std::move(request), std::move(body)});
    }
    return requests;
}

void SettlementWork(benchmark::State& state)
{
    TestServer server;
    server.AllowManyClients();
    std::vector<Player> players = AddPlayers(server, workPlayers);
    server.setup.disposable = false;
    server.Restart();

    // With DODU_BENCH_ANSWERS set, the answers are written to that file, and the store is left beside it, to compare
    // one build's with another's.
    const char* answersFile = std::getenv("DODU_BENCH_ANSWERS");
    std::ofstream answersOut;
    if (answersFile)
        answersOut.open(answersFile);

    QuickWorkHere quick(server.Requests(), server.Db());
    double seconds = 0;
    double beside = 0;
    int settled = 0;
    int round = 0;
    for ([[maybe_unused]] auto iteration : state)
    {
        for (const char* function : {"setLastCombat", "updateAfterMatch"})
        {
            std::vector<Request> requests = Requests(players, function, round);
            const bool settles = function == std::string_view("updateAfterMatch");
            const double start = ThreadSeconds();
            const double quickBefore = quick.seconds;
            const std::vector<std::string> answers = settles ? Settle(server.Requests(), quick, std::move(requests))
                                                             : Dispatch(server.Requests(), quick, std::move(requests));
            if (settles)
            {
                beside += quick.seconds - quickBefore;
                seconds += ThreadSeconds() - start - (quick.seconds - quickBefore);
                settled += std::ssize(answers);
            }
            for (const std::string& answer : answers)
                answersOut << answer << '\n';
            if (!settles)
                PlayOpenFights(server, players);
            server.Skip(std::chrono::minutes(10));
        }
        ++round;
    }
    state.counters["µs per settlement"] = seconds * 1e6 / settled;
    state.counters["run again"] = static_cast<double>(server.Requests().RunAgain()) / settled;
    state.counters["µs beside the core"] = beside * 1e6 / settled;
    if (answersFile)
    {
        server.Stop();
        std::filesystem::copy_file(server.Folder() / "dodu.sqlite", std::string(answersFile) + ".sqlite",
                                   std::filesystem::copy_options::overwrite_existing);
    }
}

void Replays(benchmark::State& state)
{
    TestServer server;
    const TestPlayer player(server);
    const std::string avatar = server.As(
        player.id, [](Server::Call& call) { return Server::Avatars::Add(call, "a_m_l_1", "Bench").characterId; });
    const ComputerOpponent opponent{.playerLevel = 1};
    std::vector<std::pair<FightDice, std::vector<PlayedRound>>> fights;
    for (std::uint64_t seed = 1; seed <= 200; ++seed)
        fights.emplace_back(FightDice(seed), server.As(player.id, [&](Server::Call& call) {
            return PlayOut(call, avatar, opponent, FightDice(seed));
        }));

    int replayed = 0;
    int rounds = 0;
    server.As(player.id, [&](Server::Call& call) {
        for ([[maybe_unused]] auto iteration : state)
        {
            const auto& [dice, played] = fights[static_cast<std::size_t>(replayed) % fights.size()];
            // What the slow work does, and the reading of the fighter that the core does for it.
            const MatchTables tables = Server::ComputerFights::Tables(call);
            ComputerFightStart start{.player = Server::ComputerFights::PlayerCorner(call, avatar),
                                     .computer = MakeComputerCorner(tables, dice, opponent),
                                     .type = TypeMatch::PVP,
                                     .lastRound = call.rules.gameRules->maxRounds};
            const auto outcome = ReplayComputerFight(tables, std::move(start), dice, played, false);
            if (!outcome)
                std::abort();
            benchmark::DoNotOptimize(outcome);
            rounds += outcome->rounds;
            ++replayed;
        }
    });
    state.counters["rounds a fight"] = static_cast<double>(rounds) / replayed;
}

BENCHMARK_CAPTURE(Settlements, Replayed, false)->Iterations(3)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK_CAPTURE(Settlements, Seated, true)->Iterations(3)->UseRealTime()->Unit(benchmark::kSecond);
BENCHMARK(Replays)->Unit(benchmark::kMicrosecond);
BENCHMARK(SettlementWork)->Iterations(2)->UseRealTime()->Unit(benchmark::kSecond);
}
}

BENCHMARK_MAIN();
