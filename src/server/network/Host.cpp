#include "server/network/Host.hpp"

#include <boost/asio/post.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace Ferrowind::Server
{
namespace
{
/// Each password being hashed holds 64 MB. One more than an address may keep busy with the shipped settings, so that
/// a flood from one address leaves a thread to everybody else. The dispatcher holds the rest back, fairly.
constexpr int workerCount = 3;

/// Quick work takes a fraction of what the core spends on the same request, so a few threads keep up with it.
constexpr int quickWorkerCount = 4;
}

Host::Host(Core& core)
    : core(core),
      workers(workerCount),
      quickWorkers(quickWorkerCount),
      idleTimeout(std::chrono::seconds(core.Shared().settings.idleSeconds))
{
    for (int count = 0; count < quickWorkerCount; ++count)
        readers.push_back(core.Shared().db.OpenReader());
    core.Requests().SetWorker(std::bind_front(&Host::StartSlowWork, this), workerCount);
    core.Requests().SetQuickWorker(std::bind_front(&Host::StartQuickWork, this));
    core.Requests().SetFlusher(std::bind_front(&Host::Flush, this));
}

Host::~Host()
{
    // The loops have stopped, so this thread alone touches the core from here on.
    stopping = true;
    workers.stop();
    quickWorkers.stop();
    workers.join();
    quickWorkers.join();
    core.Requests().SetWorker({});
    core.Requests().SetQuickWorker({});
    flusher.join();
    core.Requests().SetFlusher({});
}

asio::awaitable<WebResponse> Host::Answer(WebRequest request, std::shared_ptr<Place> place)
{
    const auto start = [this, place = std::move(place)](auto resume, WebRequest request) {
        // The dispatcher copies its handlers, and a suspended coroutine cannot be copied.
        const auto shared = std::make_shared<decltype(resume)>(std::move(resume));
        std::optional<Json> body = Dispatcher::ParseAhead(request);
        const auto waiting = [place](bool waits) {
            if (waits)
                place->Leave(Stage::Working, Stage::Queued);
            else
                place->Leave(Stage::Queued, Stage::Working);
            return !place->cutting;
        };
        PostToCore([this, shared, request = std::move(request), body = std::move(body), waiting]() mutable {
            core.Requests().Handle(
                std::move(request),
                [shared](WebResponse response) {
                    // The connection writes the answer on its own strand, while the core goes on.
                    asio::post(asio::get_associated_executor(*shared),
                               [shared, response = std::move(response)]() mutable { (*shared)(std::move(response)); });
                },
                std::move(body), waiting);
            CommitSoon();
        });
    };
    return asio::async_initiate<const asio::use_awaitable_t<>&, void(WebResponse)>(start, asio::use_awaitable,
                                                                                   std::move(request));
}

bool Host::StartSlowWork(SlowWork work, std::function<void(std::string)> done)
{
    RunBeside(workers, std::move(work), std::move(done));
    return true;
}

bool Host::StartQuickWork(QuickWork work, std::function<void(std::string)> done)
{
    const auto read = [this, work = std::move(work)] {
        // The pool runs no more pieces at once than there are readers.
        std::unique_ptr<Database> reader;
        {
            const std::lock_guard lock(readersMutex);
            reader = std::move(readers.back());
            readers.pop_back();
        }
        std::string result = work(*reader);
        const std::lock_guard lock(readersMutex);
        readers.push_back(std::move(reader));
        return result;
    };
    RunBeside(quickWorkers, read, std::move(done));
    return true;
}

void Host::RunBeside(asio::thread_pool& pool, SlowWork work, std::function<void(std::string)> done)
{
    asio::post(pool, [this, work = std::move(work), done = std::move(done)]() mutable {
        PostToCore([this, result = work(), done = std::move(done)] {
            done(result);
            CommitSoon();
        });
    });
}

void Host::Flush(std::function<void(bool)> done)
{
    asio::post(flusher, [this, done = std::move(done)] {
        const bool durable = core.Shared().db.Flush();
        PostToCore([this, done, durable] {
            done(durable);
            CommitSoon();
        });
    });
}

void Host::CommitSoon()
{
    if (std::exchange(commitPosted, true))
        return;
    PostToCore([this] {
        commitPosted = false;
        core.Requests().Commit();
    });
}
}
