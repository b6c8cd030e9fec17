#pragma once

#include "server/dispatch/Routes.hpp"

#include <deque>
#include <limits>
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
    /// The same for quick work, with a store of its own to read.
    using QuickWorker = std::function<bool(QuickWork work, std::function<void(std::string)> done)>;

    /// Flushes the store on another thread. Then, in the core, it calls `done` with whether the disk took
    /// the commits, and soon after `Commit` for the requests that came in meanwhile.
    using Flusher = std::function<void(std::function<void(bool durable)> done)>;

    /// Told when a request begins to wait its turn for slow work, and when its turn comes. At its turn it returns
    /// false when the request's connection has gone meanwhile, so that the work would be for nobody.
    using Waiting = std::function<bool(bool waits)>;

    explicit Dispatcher(Context& server) : server(server) {}

    /// Without a worker, slow work is done on the spot. The worker gets no more than so many pieces at once; the
    /// rest wait their turn here.
    void SetWorker(Worker value, int concurrency = std::numeric_limits<int>::max())
    {
        worker = std::move(value);
        workerConcurrency = concurrency;
    }

    /// Quick work goes to this worker as soon as the requests before it are committed; without one it is done on the
    /// spot, reading the core's own store. Taking the worker away does on the spot what waited for it.
    void SetQuickWorker(QuickWorker value);

    /// With a flusher, the requests that come while the disk takes one commit run meanwhile, and are committed
    /// together once it is done. Without one, each commit waits for the disk. Taking the flusher away answers all
    /// that waited for it, once the disk holds it. Call it outside `Handle` and `Commit`.
    void SetFlusher(Flusher value);

    /// The body of a request whose route takes JSON, parsed; nothing for any other, for one that runs beside the core,
    /// and for a body that is no JSON, which the route then turns down as it would have. Any thread may call it, so
    /// that the parsing is done beside the core.
    static std::optional<Json> ParseAhead(const WebRequest& request);

    /// The handler runs in a later `Commit`. The body is the request's, if `ParseAhead` gave it.
    void Handle(WebRequest request, WebHandler handler, std::optional<Json> body = std::nullopt, Waiting waiting = {});

    /// Makes the handled requests durable and answers them; while the disk is busy, that waits for its flush.
    void Commit();

    /// How many requests that ran beside the core the core had to run again, as what they read had changed.
    std::int64_t RunAgain() const { return runAgain; }

private:
    struct Answer
    {
        const Route* route = nullptr;
        WebHandler handler;
        WebResponse response;
        std::vector<std::function<void()>> afterCommit;
    };

    void Run(const Route& route, WebRequest request, WebHandler handler, std::optional<std::string> slowResult,
             std::optional<Json> body = std::nullopt, Waiting waiting = {});
    void RunBeside(const Route& route, WebRequest request, WebHandler handler, std::optional<Json> body,
                   Waiting waiting);
    WebResponse RunInSavepoint(const Route& route, Call& call);
    /// What a request came to beside the core, for the core to make.
    struct Prepared;
    static std::string Prepare(Context& server, const Route& route, DateTime now, Database& store, Prepared& prepared);
    void RunPrepared(const Route& route, WebHandler handler, Prepared& prepared, std::optional<Json> body);
    bool Redo(const Database::Recording& recording);
    struct SlowJob
    {
        const Route* route = nullptr;
        WebRequest request;
        WebHandler handler;
        SlowWork work;
        std::vector<SlowLane> lanes;
        QuickWork quick;          ///< Instead of `work`.
        std::optional<Json> body; ///< As the request's first run left it parsed, for the next.
        Waiting waiting;
        /// Where `quick` leaves what the request came to beside the core; it gives what the request awaited, if
        /// anything.
        std::shared_ptr<Prepared> prepared;
    };

    void Postpone(const Route& route, WebRequest request, WebHandler handler, Call::SlowWorkNeeded needed,
                  std::optional<Json> body, Waiting waiting = {}, std::shared_ptr<Prepared> prepared = {});
    void RunHere(SlowJob job);
    void StartQuick(SlowJob job);
    void StartCommittedQuickWork();
    void StartWaitingWork();
    void Start(SlowJob job);
    void Release(const std::vector<SlowLane>& lanes);
    void Fail(const Route& route, WebHandler handler, const Failure& failure);
    void Undo();
    void LoseUncommitted();
    void CommitTransaction();
    void Flushed(bool durable);
    static void AnswerAll(std::vector<Answer> committed, bool durable);

    Context& server;
    Worker worker;
    QuickWorker quickWorker;
    Flusher flusher;
    std::vector<Answer> answers;
    std::vector<Answer> flushing; ///< Committed, and answered once the disk holds them.
    bool isFlushing = false;
    std::map<std::string, int, std::less<>> busyLanes; ///< The slow work waiting or under way, by lane.
    int workerConcurrency = 0;
    int slowWorkUnderWay = 0;
    std::size_t quickWorkUnderWay = 0;     ///< Those that wait for the commit included.
    std::vector<SlowJob> quickAfterCommit; ///< Quick work, which starts once the requests before it are committed.
    std::deque<SlowJob> urgentWork;
    std::map<std::string, std::deque<SlowJob>> waitingWork; ///< By the network of the request's source.
    std::deque<std::string> turns;                          ///< The networks with work waiting, next first.
    std::size_t waitingCount = 0;
    std::int64_t runAgain = 0;
};
}
