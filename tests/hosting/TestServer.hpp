#pragma once

#include "server/Core.hpp"
#include "server/network/Listener.hpp"
#include "services/BackendClient.hpp"
#include "services/PushClient.hpp"
#include "testing/Folders.hpp"

#include <atomic>
#include <thread>

namespace Ferrowind::Testing
{
/// The shipped rules and catalogues, read once for all the tests of a run.
std::shared_ptr<const GameData> SharedGameData();

enum class Reach
{
    Embedded,
    Network ///< On a thread of its own, behind a port on this machine.
};

/// A real server with a folder of its own, a fixed seed, and a clock that moves only when told to.
class TestServer
{
public:
    explicit TestServer(Reach reach = Reach::Embedded);
    ~TestServer();

    /// Starts on the folder as it is, with `setup` and `listening` as they are now, and at the same port as before.
    void Start();
    void Stop();
    void Restart();

    /// Lifts the limits that count by source, as all clients of a test come from this machine, and restarts.
    void AllowManyClients();

    std::unique_ptr<Transport> Connect();
    const std::string& Url() const { return url; }
    const std::filesystem::path& Folder() const { return folder.Path(); }

    DateTime Now() const { return now; }
    void SetTime(DateTime time) { now = time; }
    void Skip(std::chrono::milliseconds time) { now = Now() + time; }

    /// Runs server code in an account's name, to arrange or inspect what it holds:
    ///
    ///     server.As(ana.id, [](Server::Call& call) { Wallet::Grant(call, "TK", 100); });
    template <class Action>
    auto As(const std::string& account, Action action)
    {
        const WebRequest request;
        Server::Call call(core->Shared(), request, std::nullopt);
        call.account = account;
        return action(call);
    }

    Server::Database& Db() { return core->Shared().db; }
    Server::Dispatcher& Requests() { return core->Requests(); }

    Server::Setup setup;
    Server::ListenerOptions listening{.address = "127.0.0.1:0"};

private:
    Reach reach;
    TemporaryFolder folder;
    std::atomic<DateTime> now = FromCalendar({2026, 3, 10, 12});
    std::shared_ptr<Server::Core> core;
    std::unique_ptr<Server::Listener> listener;
    std::thread thread;
    std::string url;
};
}
