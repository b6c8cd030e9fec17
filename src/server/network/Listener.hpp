#pragma once

#include <memory>
#include <string>

namespace Ferrowind::Server
{
class Core;

struct ListenerOptions
{
    std::string address = "127.0.0.1:8700"; ///< Port 0 picks a free one.
    std::string certificateFile;            ///< With the key, turns TLS on.
    std::string keyFile;
};

/// Serves HTTP and WebSocket on one port. The thread that calls `Run` is the core's, and a few more serve the
/// connections.
class Listener
{
public:
    /// Throws when it cannot listen there, or when that would expose plain HTTP beyond this machine.
    Listener(Core& core, const ListenerOptions& options);
    ~Listener();

    /// Where a game finds it, such as "http://127.0.0.1:8700".
    std::string Url() const;

    /// Makes SIGTERM and SIGINT end `Run`.
    void StopOnSignals();

    void Run();

    /// Any thread may call it.
    void Stop();

private:
    class Loop;

    std::unique_ptr<Loop> loop;
};
}
