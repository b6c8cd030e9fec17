#pragma once

#include "server/dispatch/Routes.hpp"

#include <map>

namespace Ferrowind::Server
{
/// Runs each request all or nothing, in the name of its session. Requests that arrive together share one write to
/// the disk, and none is answered before that write has succeeded.
class Dispatcher
{
public:
    /// Does the work on another thread, and then calls `done` in the core. False when it has too much to do.
    using Worker = std::function<bool(SlowWork work, std::function<void(std::string)> done)>;

    /// Flushes the store on another thread. Then, in the core, it calls `done` with whether the disk took
    /// the commits, and soon after `Commit` for the requests that came in meanwhile.
    using Flusher = std::function<void(std::function<void(bool durable)> done)>;

    explicit Dispatcher(Context& server) : server(server) {}

    /// Without a worker, slow work is done on the spot.
    void SetWorker(Worker value) { worker = std::move(value); }

    /// With a flusher, the requests that come while the disk takes one commit run meanwhile, and are committed
    /// together once it is done. Without one, each commit waits for the disk. Taking the flusher away answers all
    /// that waited for it, once the disk holds it. Call it outside `Handle` and `Commit`.
    void SetFlusher(Flusher value);

    /// The body of a request whose route takes JSON, parsed; nothing for any other, and for a body that is no JSON,
    /// which the route then turns down as it would have. Any thread may call it, so that the parsing is done beside
    /// the core.
    static std::optional<Json> ParseAhead(const WebRequest& request);

    /// The handler runs in a later `Commit`. The body is the request's, if `ParseAhead` gave it.
    void Handle(WebRequest request, WebHandler handler, std::optional<Json> body = std::nullopt);

    /// Makes the handled requests durable and answers them; while the disk is busy, that waits for its flush.
    void Commit();

private:
    struct Answer
    {
        const Route* route = nullptr;
        WebHandler handler;
        WebResponse response;
        std::vector<std::function<void()>> afterCommit;
    };

    void Run(const Route& route, WebRequest request, WebHandler handler, std::optional<std::string> slowResult,
             std::optional<Json> body = std::nullopt);
    WebResponse RunInSavepoint(const Route& route, Call& call);
    void Postpone(const Route& route, WebRequest request, WebHandler handler, SlowWork work,
                  std::vector<SlowLane> lanes);
    void Fail(const Route& route, WebHandler handler, const Failure& failure);
    void Undo();
    void LoseUncommitted();
    void CommitTransaction();
    void Flushed(bool durable);
    static void AnswerAll(std::vector<Answer> committed, bool durable);

    Context& server;
    Worker worker;
    Flusher flusher;
    std::vector<Answer> answers;
    std::vector<Answer> flushing; ///< Committed, and answered once the disk holds them.
    bool isFlushing = false;
    std::map<std::string, int, std::less<>> busyLanes; ///< The slow work under way, by lane.
};
}
