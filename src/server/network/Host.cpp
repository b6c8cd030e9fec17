#include "server/network/Host.hpp"

#include <boost/asio/post.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace Ferrowind::Server
{
namespace
{
/// Each password being hashed holds 64 MB. One more than an address may keep busy with the shipped settings, so that
/// a flood from one address leaves a thread to everybody else.
constexpr int workerCount = 3;
constexpr int maxSlowJobs = 64;
}

Host::Host(Core& core) : core(core), workers(workerCount)
{
    core.Requests().SetWorker(std::bind_front(&Host::StartSlowWork, this));
    core.Requests().SetFlusher(std::bind_front(&Host::Flush, this));
}

Host::~Host()
{
    workers.stop();
    workers.join();
    core.Requests().SetWorker({});
    flusher.join();
    core.Requests().SetFlusher({});
    stopping = true;
}

asio::awaitable<WebResponse> Host::Answer(WebRequest request)
{
    const auto start = [this](auto resume, WebRequest request) {
        // The dispatcher copies its handlers, and a suspended coroutine cannot be copied.
        const auto shared = std::make_shared<decltype(resume)>(std::move(resume));
        core.Requests().Handle(std::move(request), [shared](WebResponse response) { (*shared)(std::move(response)); });
        CommitSoon();
    };
    return asio::async_initiate<const asio::use_awaitable_t<>&, void(WebResponse)>(start, asio::use_awaitable,
                                                                                   std::move(request));
}

bool Host::StartSlowWork(SlowWork work, std::function<void(std::string)> done)
{
    if (slowJobs >= maxSlowJobs)
        return false;
    ++slowJobs;
    asio::post(workers, [this, work = std::move(work), done = std::move(done)]() mutable {
        asio::post(io, [this, result = work(), done = std::move(done)] {
            --slowJobs;
            done(result);
            CommitSoon();
        });
    });
    return true;
}

void Host::Flush(std::function<void(bool)> done)
{
    asio::post(flusher, [this, done = std::move(done)] {
        const bool durable = core.Shared().db.Flush();
        asio::post(io, [this, done, durable] {
            done(durable);
            CommitSoon();
        });
    });
}

void Host::CommitSoon()
{
    if (std::exchange(commitPosted, true))
        return;
    asio::post(io, [this] {
        commitPosted = false;
        core.Requests().Commit();
    });
}
}
