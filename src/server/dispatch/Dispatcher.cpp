#include "server/dispatch/Dispatcher.hpp"

#include "base/Log.hpp"
#include "server/accounts/Sessions.hpp"
#include "server/accounts/SourceQuota.hpp"

#include <algorithm>
#include <utility>

namespace Ferrowind::Server
{
namespace
{
/// Beyond so many pieces of slow work waiting, more are turned away as `Busy`. Each holds a request.
constexpr std::size_t maxWaitingSlowWork = 1024;
/// The same for quick work under way, which never waits.
constexpr std::size_t maxQuickWork = 1024;

Failure Busy()
{
    return {Failure::Rejected, "The server is busy; try again in a moment", ErrorCode::Busy};
}

Failure ServerFault()
{
    return {Failure::Rejected, "The server could not complete the request", ErrorCode::ServerFault};
}

/// Call inside a catch block.
Failure CurrentFailure(const WebRequest& request)
{
    try
    {
        throw;
    }
    catch (const Refusal& refusal)
    {
        return {Failure::Refused, refusal.what()};
    }
    catch (const ScriptError& error)
    {
        return {Failure::Script, error.what()};
    }
    catch (const Rejection& rejection)
    {
        return {Failure::Rejected, rejection.what(), rejection.code};
    }
    catch (const JsonError& error)
    {
        return {Failure::Rejected, error.what()};
    }
    catch (const std::exception& error)
    {
        Log::Error("Server: {} failed: {}", PathOf(request), error.what());
        return ServerFault();
    }
}
}

struct Dispatcher::Prepared
{
    WebRequest request;
    Database::Recording recording;
    std::optional<WebResponse> response;    ///< Nothing when the call failed, which the core then runs itself.
    std::optional<std::string> quickResult; ///< Of the quick work that the call awaited, for the core's own run.
    std::vector<std::function<void()>> afterCommit;
};

namespace
{
void RunAfterCommit(const std::vector<std::function<void()>>& actions)
{
    try
    {
        for (const auto& action : actions)
            action();
    }
    catch (const std::exception& error)
    {
        Log::Error("Server: {}", error.what());
    }
}
}

std::optional<Json> Dispatcher::ParseAhead(const WebRequest& request)
{
    const Route* route = FindRoute(request);
    // A request that runs beside the core is parsed there, where its body is also let go.
    if (!route || !route->takesJson || request.body.size() > route->maxBodySize ||
        (route->runsBeside && route->runsBeside(request)))
        return std::nullopt;
    try
    {
        return ParseJson(request.body);
    }
    catch (const JsonError&)
    {
        return std::nullopt;
    }
}

void Dispatcher::Handle(WebRequest request, WebHandler handler, std::optional<Json> body, Waiting waiting)
{
    const Route* route = FindRoute(request);
    if (!route)
        answers.push_back({nullptr, std::move(handler), NotFound()});
    else if (request.body.size() > route->maxBodySize)
        Fail(*route, std::move(handler), {Failure::Rejected, "The request is too large"});
    else if (quickWorker && route->runsBeside && route->runsBeside(request))
        RunBeside(*route, std::move(request), std::move(handler), std::move(body), std::move(waiting));
    else
        Run(*route, std::move(request), std::move(handler), std::nullopt, std::move(body), std::move(waiting));
}

// The request's session is checked here, so that it takes the lane of the account whose it is, and of no other.
void Dispatcher::RunBeside(const Route& route, WebRequest request, WebHandler handler, std::optional<Json> body,
                           Waiting waiting)
{
    Call call(server, server.db, server.clock(), request, std::nullopt);
    bool signedIn = false;
    try
    {
        // Only read here: the call renews the session, if it is due, where it runs.
        Sessions::Identify(call, false);
        signedIn = !call.account.empty();
    }
    catch (const StoreError&)
    {
        // The core's own run answers a failing store, as for any request.
        signedIn = false;
    }
    if (!signedIn)
    {
        Run(route, std::move(request), std::move(handler), std::nullopt, std::move(body), std::move(waiting));
        return;
    }
    // The request moves to the work, which alone touches it until the core takes back what it came to.
    auto prepared = std::make_shared<Prepared>(std::move(request));
    QuickWork beside = [&context = server, &route, now = call.now, prepared](Database& store) {
        return Prepare(context, route, now, store, *prepared);
    };
    Postpone(route, {}, std::move(handler), {.lanes = {QuickLaneOf(call.account)}, .quick = std::move(beside)},
             std::move(body), {}, std::move(prepared));
}

// Beside the core the request runs whole, with the quick work that it awaits, on a store that sees one state. What it
// reads and writes is recorded for the core; on any failure the core runs it itself, with the work's result if there
// is one.
std::string Dispatcher::Prepare(Context& server, const Route& route, DateTime now, Database& store, Prepared& prepared)
{
    Call call(server, store, now, prepared.request, ParseAhead(prepared.request));
    try
    {
        store.RunScript("SAVEPOINT beside");
    }
    catch (const StoreError&)
    {
        return {};
    }
    store.Record(prepared.recording);
    try
    {
        Sessions::Identify(call);
        prepared.response = route.handler(call);
        prepared.afterCommit = std::move(call.afterCommit);
    }
    catch (...)
    {
        // Slow work, too, is awaited on the core only.
        prepared.response.reset();
    }
    store.StopRecording();
    prepared.quickResult = std::move(call.slowResult);
    try
    {
        store.RunScript("ROLLBACK TO beside; RELEASE beside");
    }
    catch (const StoreError&)
    {
        prepared.response.reset();
    }
    return {};
}

void Dispatcher::SetFlusher(Flusher value)
{
    if (flusher && !value)
    {
        // All that waits is flushed here, as a flush under way may never report back.
        CommitTransaction();
        const bool durable = server.db.Flush();
        isFlushing = false;
        AnswerAll(std::exchange(flushing, {}), durable);
        AnswerAll(std::exchange(answers, {}), durable);
    }
    server.db.DeferFlushes(static_cast<bool>(value));
    flusher = std::move(value);
}

void Dispatcher::SetQuickWorker(QuickWorker value)
{
    quickWorker = std::move(value);
    if (quickWorker)
        return;
    for (SlowJob& job : std::exchange(quickAfterCommit, {}))
    {
        --quickWorkUnderWay;
        RunHere(std::move(job));
    }
}

// A request that would have run beside the core runs on it, and its work is done on the spot.
void Dispatcher::RunHere(SlowJob job)
{
    Release(job.lanes);
    if (job.prepared)
        Run(*job.route, std::move(job.prepared->request), std::move(job.handler), std::nullopt, std::move(job.body));
    else
        Run(*job.route, std::move(job.request), std::move(job.handler), job.quick ? job.quick(server.db) : job.work(),
            std::move(job.body));
}

void Dispatcher::Commit()
{
    if (isFlushing)
        return;
    CommitTransaction();
    StartCommittedQuickWork();
    if (!flusher || answers.empty())
    {
        AnswerAll(std::exchange(answers, {}), true);
        return;
    }
    flushing = std::exchange(answers, {});
    isFlushing = true;
    flusher([this](bool durable) { Flushed(durable); });
}

void Dispatcher::Flushed(bool durable)
{
    if (!std::exchange(isFlushing, false))
        return;
    if (!durable)
        Log::Error("Server: the disk failed to keep a commit");
    AnswerAll(std::exchange(flushing, {}), durable);
}

void Dispatcher::AnswerAll(std::vector<Answer> committed, bool durable)
{
    for (Answer& answer : committed)
    {
        if (durable)
            RunAfterCommit(answer.afterCommit);
        else if (answer.route)
            answer.response = answer.route->describeFailure(ServerFault());
        Deliver(answer.handler, std::move(answer.response));
    }
}

void Dispatcher::CommitTransaction()
{
    try
    {
        if (server.db.InTransaction())
            server.db.Run("COMMIT");
    }
    catch (const StoreError& error)
    {
        Log::Error("Server: {}", error.what());
        LoseUncommitted();
    }
}

void Dispatcher::Run(const Route& route, WebRequest request, WebHandler handler, std::optional<std::string> slowResult,
                     std::optional<Json> body, Waiting waiting)
{
    Call call(server, request, std::move(slowResult), std::move(body));
    try
    {
        WebResponse response = RunInSavepoint(route, call);
        answers.push_back({&route, std::move(handler), std::move(response), std::move(call.afterCommit)});
    }
    catch (Call::SlowWorkNeeded& needed)
    {
        Postpone(route, std::move(request), std::move(handler), std::move(needed), std::move(call.body),
                 std::move(waiting));
    }
    catch (const std::exception&)
    {
        Fail(route, std::move(handler), CurrentFailure(request));
    }
}

WebResponse Dispatcher::RunInSavepoint(const Route& route, Call& call)
{
    if (!server.db.InTransaction())
        server.db.Run("BEGIN");
    try
    {
        server.db.Run("SAVEPOINT request");
        Sessions::Identify(call);
        WebResponse response = route.handler(call);
        server.db.Run("RELEASE request");
        return response;
    }
    catch (...)
    {
        Undo();
        throw;
    }
}

// What ran beside the core is made here, unless something that it read has changed since; then the core runs it.
void Dispatcher::RunPrepared(const Route& route, WebHandler handler, Prepared& prepared, std::optional<Json> body)
{
    if (prepared.response && Redo(prepared.recording))
    {
        answers.push_back({&route, std::move(handler), std::move(*prepared.response), std::move(prepared.afterCommit)});
        return;
    }
    ++runAgain;
    Run(route, std::move(prepared.request), std::move(handler), std::move(prepared.quickResult), std::move(body));
}

bool Dispatcher::Redo(const Database::Recording& recording)
{
    try
    {
        if (!server.db.InTransaction())
            server.db.Run("BEGIN");
        server.db.Run("SAVEPOINT request");
    }
    catch (const StoreError&)
    {
        // The core's own run answers a failing store.
        return false;
    }
    bool holds = false;
    try
    {
        holds = server.db.Redo(recording);
        if (holds)
            server.db.Run("RELEASE request");
    }
    catch (const StoreError&)
    {
        // Such as a constraint that a write broke here: the core's own run tells why.
        holds = false;
    }
    if (!holds)
        Undo();
    return holds;
}

void Dispatcher::Postpone(const Route& route, WebRequest request, WebHandler handler, Call::SlowWorkNeeded needed,
                          std::optional<Json> body, Waiting waiting, std::shared_ptr<Prepared> prepared)
{
    const auto full = [this](const SlowLane& lane) {
        const auto found = busyLanes.find(lane.key);
        return found != busyLanes.end() && found->second >= lane.limit;
    };
    const bool quick = static_cast<bool>(needed.quick);
    if (std::ranges::any_of(needed.lanes, full) ||
        (quick ? quickWorkUnderWay >= maxQuickWork : waitingCount >= maxWaitingSlowWork))
    {
        Fail(route, std::move(handler), Busy());
        return;
    }
    for (const SlowLane& lane : needed.lanes)
        ++busyLanes[lane.key];
    SlowJob job{&route,
                std::move(request),
                std::move(handler),
                std::move(needed.work),
                std::move(needed.lanes),
                std::move(needed.quick),
                std::move(body),
                std::move(waiting),
                std::move(prepared)};
    if (quick && quickWorker)
    {
        // Its store sees only what is committed, so it waits until all that ran before it is.
        ++quickWorkUnderWay;
        quickAfterCommit.push_back(std::move(job));
        return;
    }
    if (quick || !worker)
    {
        RunHere(std::move(job));
        return;
    }
    ++waitingCount;
    if (needed.urgent)
    {
        urgentWork.push_back(std::move(job));
    }
    else
    {
        // It holds its connection while it waits, which may give way meanwhile.
        if (job.waiting)
            job.waiting(true);
        std::deque<SlowJob>& own = waitingWork[SourceQuota::NetworkOf(job.request.source)];
        if (own.empty())
            turns.push_back(SourceQuota::NetworkOf(job.request.source));
        own.push_back(std::move(job));
    }
    StartWaitingWork();
}

// Round the networks in turn, so that many pieces from some hold back none from the others for long.
void Dispatcher::StartWaitingWork()
{
    while (slowWorkUnderWay < workerConcurrency && waitingCount > 0)
    {
        --waitingCount;
        if (!urgentWork.empty())
        {
            SlowJob job = std::move(urgentWork.front());
            urgentWork.pop_front();
            Start(std::move(job));
            continue;
        }
        const std::string network = std::move(turns.front());
        turns.pop_front();
        std::deque<SlowJob>& own = waitingWork.at(network);
        SlowJob job = std::move(own.front());
        own.pop_front();
        if (own.empty())
            waitingWork.erase(network);
        else
            turns.push_back(network);
        if (job.waiting && !job.waiting(false))
        {
            Release(job.lanes);
            Fail(*job.route, std::move(job.handler), Busy());
            continue;
        }
        Start(std::move(job));
    }
}

void Dispatcher::Start(SlowJob job)
{
    ++slowWorkUnderWay;
    const Route& route = *job.route;
    auto resume = [this, &route, request = std::move(job.request), handler = job.handler, lanes = job.lanes,
                   body = std::move(job.body), waiting = std::move(job.waiting)](std::string result) mutable {
        --slowWorkUnderWay;
        Release(lanes);
        Run(route, request, handler, std::move(result), std::move(body), std::move(waiting));
        StartWaitingWork();
    };
    if (!worker(std::move(job.work), std::move(resume)))
    {
        --slowWorkUnderWay;
        Release(job.lanes);
        Fail(route, std::move(job.handler), Busy());
    }
}

void Dispatcher::StartCommittedQuickWork()
{
    for (SlowJob& job : std::exchange(quickAfterCommit, {}))
        StartQuick(std::move(job));
}

void Dispatcher::StartQuick(SlowJob job)
{
    const Route& route = *job.route;
    auto resume = [this, &route, request = std::move(job.request), handler = job.handler, lanes = job.lanes,
                   body = std::move(job.body), prepared = job.prepared](std::string result) mutable {
        --quickWorkUnderWay;
        Release(lanes);
        if (prepared)
            RunPrepared(route, handler, *prepared, std::move(body));
        else
            Run(route, std::move(request), handler, std::move(result), std::move(body));
    };
    if (!quickWorker(std::move(job.quick), std::move(resume)))
    {
        --quickWorkUnderWay;
        Release(job.lanes);
        Fail(route, std::move(job.handler), Busy());
    }
}

void Dispatcher::Release(const std::vector<SlowLane>& lanes)
{
    for (const SlowLane& lane : lanes)
    {
        if (const auto found = busyLanes.find(lane.key); --found->second == 0)
            busyLanes.erase(found);
    }
}

void Dispatcher::Fail(const Route& route, WebHandler handler, const Failure& failure)
{
    answers.push_back({&route, std::move(handler), route.describeFailure(failure)});
}

void Dispatcher::Undo()
{
    try
    {
        server.db.Run("ROLLBACK TO request");
        server.db.Run("RELEASE request");
    }
    catch (const StoreError&)
    {
        // On a full or failing disk SQLite gives up the whole transaction, and with it the earlier requests.
        LoseUncommitted();
    }
}

void Dispatcher::LoseUncommitted()
{
    if (server.db.InTransaction())
        server.db.Run("ROLLBACK");
    for (Answer& answer : answers)
    {
        answer.afterCommit.clear();
        if (answer.route)
            answer.response = answer.route->describeFailure(ServerFault());
    }
}
}
