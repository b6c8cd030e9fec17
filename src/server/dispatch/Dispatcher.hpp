#pragma once

#include "server/dispatch/Routes.hpp"

namespace Ferrowind::Server
{
/// Runs each request all or nothing, in the name of its session. Requests that arrive together share one write to
/// the disk, and none is answered before that write has succeeded.
class Dispatcher
{
public:
    /// Does the work on another thread, and then calls `done` on the server's. False when it has too much to do.
    using Worker = std::function<bool(SlowWork work, std::function<void(std::string)> done)>;

    explicit Dispatcher(Context& server) : server(server) {}

    /// Without a worker, slow work is done on the spot.
    void SetWorker(Worker value) { worker = std::move(value); }

    /// The handler runs in a later `Commit`.
    void Handle(WebRequest request, WebHandler handler);

    /// Makes the handled requests durable and answers them.
    void Commit();

private:
    struct Answer
    {
        const Route* route = nullptr;
        WebHandler handler;
        WebResponse response;
        std::vector<std::function<void()>> afterCommit;
    };

    void Run(const Route& route, WebRequest request, WebHandler handler, std::optional<std::string> slowResult);
    WebResponse RunInSavepoint(const Route& route, Call& call);
    void Postpone(const Route& route, WebRequest request, WebHandler handler, SlowWork work);
    void Fail(const Route& route, WebHandler handler, const Failure& failure);
    void Undo();
    void LoseUncommitted();

    Context& server;
    Worker worker;
    std::vector<Answer> answers;
};
}
