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

/// Begins what a request that ran beside the core gives back when it awaited quick work, before that work's result.
constexpr char awaited = '=';

/// What a piece of quick work gives the call that awaited it.
std::optional<std::string> ResultOf(std::string result, bool beside)
{
    if (!beside)
        return result;
    if (!result.starts_with(awaited))
        return std::nullopt;
    result.erase(0, 1);
    return result;
}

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
    if (!route || !route->takesJson || request.body.size() > route->maxBodySize)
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
        Sessions::Identify(call);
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
    QuickWork beside = [&context = server, &route, request, now = call.now, account = call.account,
                        session = call.session](Database& store) {
        return RunOnStore(context, route, {request, now, account, session}, store);
    };
    Postpone(route, std::move(request), std::move(handler),
             {.lanes = {QuickLaneOf(call.account)}, .quick = std::move(beside)}, std::move(body), {}, true);
}

// Beside the core the request runs as far as the quick work that it awaits, and that work with it, on the same store.
// All that it wrote is undone, and whatever else it came to is left to the core, which runs it again.
std::string Dispatcher::RunOnStore(Context& server, const Route& route, const Checked& checked, Database& store)
{
    try
    {
        Call call(server, store, checked.now, checked.request, ParseAhead(checked.request));
        // The core has checked the session, and checks it again when it runs the call.
        call.account = checked.account;
        call.session = checked.session;
        const auto run = [&]() -> std::string {
            try
            {
                route.handler(call);
            }
            catch (Call::SlowWorkNeeded& needed)
            {
                return needed.quick ? awaited + needed.quick(store) : std::string();
            }
            return {};
        };
        std::string result;
        store.RunScript("SAVEPOINT beside");
        try
        {
            result = run();
        }
        catch (const std::exception&)
        {
            result.clear();
        }
        store.RunScript("ROLLBACK TO beside; RELEASE beside");
        return result;
    }
    catch (const std::exception&)
    {
        return {};
    }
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
        Release(job.lanes);
        Run(*job.route, job.request, job.handler, ResultOf(job.quick(server.db), job.beside), std::move(job.body));
    }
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

void Dispatcher::Postpone(const Route& route, WebRequest request, WebHandler handler, Call::SlowWorkNeeded needed,
                          std::optional<Json> body, Waiting waiting, bool beside)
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
                beside};
    if (quick && quickWorker)
    {
        // Its store sees only what is committed, so it waits until all that ran before it is.
        ++quickWorkUnderWay;
        quickAfterCommit.push_back(std::move(job));
        return;
    }
    if (quick || !worker)
    {
        Release(job.lanes);
        Run(route, job.request, job.handler, quick ? ResultOf(job.quick(server.db), job.beside) : job.work(),
            std::move(job.body));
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
                   body = std::move(job.body), beside = job.beside](std::string result) mutable {
        --quickWorkUnderWay;
        Release(lanes);
        Run(route, std::move(request), handler, ResultOf(std::move(result), beside), std::move(body));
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
