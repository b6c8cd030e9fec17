// Sign-ins of known devices over loopback, against a server that runs one at a time and waits for the disk.
// Target: 5,000 a second.

#include "hosting/TestPlayer.hpp"

#include <benchmark/benchmark.h>

#include <future>

namespace Ferrowind::Testing
{
namespace
{
using Clock = std::chrono::steady_clock;

// Each client signs in the whole set, so a round makes 3 × 10,000 = 30,000 sign-ins, with at most
// 3 × 32 = 96 open at once.
constexpr int accountCount = 10000;
constexpr int clientThreads = 3;
constexpr int requestsInFlight = 32;

/// Signs the devices in, several at a time, and returns each one's milliseconds.
std::vector<double> SignInAll(TestServer& server, std::span<const std::string> devices)
{
    // Declared before the client that refers to it, so it is destroyed after it.
    const auto transport = server.Connect();
    BackendClient backend(*transport);
    std::vector<double> waits;
    for (std::size_t sent = 0; waits.size() < devices.size(); transport->Poll())
    {
        // Tops the open requests up to the limit: with 32 sent and 5 answered, 27 are open and 5
        // more go out. There are never more answers than requests, so the unsigned subtraction
        // cannot wrap.
        for (; sent < devices.size() && sent - waits.size() < requestsInFlight; ++sent)
        {
            const Json arguments{{"TitleId", server.setup.settings.titleIds.front()},
                                 {"CustomId", devices[sent]},
                                 {"CreateAccount", true}};
            // The clock is read when the callback is made, before the call, so the time spent
            // sending counts as waiting.
            backend.Call({"SignInWithCustomId", arguments}, [&waits, start = Clock::now()](const BackendReply& reply) {
                // A refused sign-in adds no wait, so carrying on would leave the outer loop short
                // of its count for ever.
                if (!reply.Ok())
                    std::abort();
                waits.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            });
        }
        // Spinning would take the cores from the server.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return waits;
}

// Creates the accounts before the timed loop, so that the sign-ins measured are those of devices
// the server has met. The restart comes after the change to the setup.
void DeviceSignIns(benchmark::State& state)
{
    TestServer server(Reach::Network);
    server.AllowManyClients();
    std::vector<std::string> devices(accountCount);
    std::ranges::generate(devices, Secrets::NewToken);
    SignInAll(server, devices);
    server.setup.disposable = false;
    server.Restart();

    std::vector<double> waits;
    for ([[maybe_unused]] auto round : state)
    {
        std::vector<std::future<std::vector<double>>> clients;
        clients.reserve(clientThreads);
        // The server goes by reference because std::async copies its arguments, and the span only
        // views the devices, which outlive the threads. Each thread opens a connection of its own
        // in SignInAll.
        for (int client = 0; client < clientThreads; ++client)
            clients.push_back(std::async(std::launch::async, SignInAll, std::ref(server), std::span(devices)));
        for (auto& client : clients)
            std::ranges::copy(client.get(), std::back_inserter(waits));
    }

    // The percentile below is picked by position, so the waits must be in order: of the 60,000
    // from two rounds it takes index 59,400.
    std::ranges::sort(waits);
    state.counters["sign-ins/s"] = benchmark::Counter(static_cast<double>(waits.size()), benchmark::Counter::kIsRate);
    state.counters["p99 ms"] = waits[waits.size() * 99 / 100];
}

// Wall time is what the rate is divided by, as this thread mostly waits for the others. A fixed
// number of iterations spares the library its trial runs, each of which would create the accounts
// again.
BENCHMARK(DeviceSignIns)->Iterations(2)->UseRealTime()->Unit(benchmark::kSecond);
}
}

BENCHMARK_MAIN();
