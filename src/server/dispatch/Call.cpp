/*
 * Carries one request's state to its handler and ends the handler early by exceptions. Awaiting
 * work throws `SlowWorkNeeded` on the first run; the dispatcher has the work done and runs the
 * handler again in a new call that holds `slowResult`, where the same await returns. So code ahead
 * of an await runs twice.
 */
#include "server/dispatch/Call.hpp"

#include <fmt/format.h>

namespace Ferrowind::Server
{
void Require(bool holds, std::string_view reason)
{
    if (!holds)
        throw Refusal(std::string(reason));
}

void Require(bool holds, ErrorCode code, std::string_view message)
{
    if (!holds)
        throw Rejection(code, std::string(message));
}

Call::Call(Context& server, const WebRequest& request, std::optional<std::string> slowResult, std::optional<Json> body)
    : server(server),
      db(server.db),
      data(*server.data),
      rules(data.rules),
      settings(server.settings),
      now(server.clock()),
      request(request),
      body(std::move(body)),
      slowResult(std::move(slowResult))
{
}

Call::Call(Context& server, Database& store, DateTime now, const WebRequest& request, std::optional<Json> body)
    : server(server),
      db(store),
      data(*server.data),
      rules(data.rules),
      settings(server.settings),
      now(now),
      request(request),
      body(std::move(body)),
      beside(true)
{
}

// Waiting work counts too: with one piece in the lane, 1 >= 1 makes `Postpone` answer the next as
// `Busy`.
SlowLane QuickLaneOf(const AccountId& account)
{
    return {"quick work of " + account, 1};
}

std::string Call::Text(std::string_view name, std::size_t maxSize) const
{
    std::string text = Arg<std::string>(name);
    if (text.size() > maxSize)
        throw Rejection(ErrorCode::BadRequest, fmt::format("{}: too long", name));
    return text;
}

std::string Call::Await(SlowWork work, std::vector<SlowLane> lanes, bool urgent) const
{
    if (!slowResult)
        throw SlowWorkNeeded{std::move(work), std::move(lanes), urgent};
    return *slowResult;
}

// Beside the core the result stays in `slowResult`, so `Prepare` can pass it to the core's run
// even when the handler fails later.
std::string Call::AwaitQuick(const std::function<QuickWork()>& make, std::vector<SlowLane> lanes) const
{
    // What the work reads is its own, and not the call's to check: it sees all that was committed before the call.
    if (!slowResult && beside)
        slowResult = db.Unrecorded([&] { return make()(db); });
    if (!slowResult)
        throw SlowWorkNeeded{.lanes = std::move(lanes), .quick = make()};
    return *slowResult;
}

Random& Call::Draws() const
{
    // `Prepare` catches this like any failure and leaves no response, which sends the request to
    // the core.
    if (beside)
        throw std::logic_error("Random numbers are drawn on the core only");
    return server.random;
}

void Call::RejectMissing(std::string_view name)
{
    throw Rejection(ErrorCode::BadRequest, fmt::format("{}: missing", name));
}
}
