/*
 * Builds a server request option by option, sends it, and repeats it until it succeeds or its
 * remedy gives up. The chained setters only store options; nothing is sent before `Start` or a
 * `co_await`, which both spawn `Run` on a copy of the call. `Run` waits for `SendUntilSettled`,
 * where a reply passes `Checked`, then session renewal, the expected failures, the silent retries
 * and last the dialogs. Only then does the action given to `Apply` run, and after it the caller's
 * callback.
 */
#include "game/backend/ServerCall.hpp"

#include "game/backend/BackendUtil.hpp"
#include "game/backend/HttpUtil.hpp"
#include "game/backend/auth/AuthManager.hpp"
#include "game/core/util/SystemUtil.hpp"
#include "game/popups/Popups.hpp"
#include "protocol/Secrets.hpp"

namespace Ferrowind
{
namespace
{
// An error text counts whatever the HTTP status: a 400 with {"error": "full"} gives the result
// {"error": "full"}, not a `ServerFault`. Without such a text, a failing status with a JSON object
// is a `ServerFault`, while a body that does not parse is `Unreachable`, even with status 200.
BackendReply DecodeWebApiReply(const WebResponse& response)
{
    try
    {
        const Json body = ParseJson(response.body);
        if (const Json& error = JsonAt(body, "error"); error.is_string())
            return {.result = {{"error", error}}};
        if (response.Ok())
            return {.result = JsonAt(body, "data")};
        if (body.is_object())
            return BackendReply::Failure(ErrorCode::ServerFault, response.Problem());
    }
    catch (const JsonError&) // NOLINT(bugprone-empty-catch): the failure below reports it
    {
        // Whatever answered is not the web API.
    }
    return BackendReply::Failure(ErrorCode::Unreachable, response.Problem());
}
}

// The token is made once here, so that every repeat in `SendUntilSettled` carries the same one.
ServerCall::ServerCall(std::string function, Json arguments)
    : request{.name = std::move(function), .arguments = std::move(arguments), .token = Secrets::NewToken()}
{
}

ServerCall ServerCall::WebApi(std::string path, const Json& data)
{
    Json members{{"env", BackendUtil::EnviromentName()}, {"key", BackendUtil::GetServices().Settings().webApiKey}};
    // Merged last, so a member of `data` called "env" or "key" replaces the one set above.
    members.update(data);
    ServerCall call(std::move(path), {{"data", members}});
    call.toWebApi = true;
    return call;
}

ServerCall& ServerCall::OrRetry(TextToken message)
{
    // `OrRetry`, `OrQuit` and `OrTell` write the same field, so the last one called counts.
    onFailure = {Remedy::Retry, message};
    return *this;
}

ServerCall& ServerCall::OrQuit(TextToken message)
{
    onFailure = {Remedy::RetryOrQuit, message};
    return *this;
}

ServerCall& ServerCall::OrTell(TextToken message)
{
    onFailure = {Remedy::Tell, message};
    return *this;
}

ServerCall& ServerCall::TellRefusal(TextToken message)
{
    onRefusal = {Remedy::Tell, message};
    return *this;
}

ServerCall& ServerCall::OrQuitWhenUnreachable(TextToken message)
{
    onUnreachable = {Remedy::RetryOrQuit, message};
    return *this;
}

ServerCall& ServerCall::Expect(std::string reason)
{
    expectedReasons.push_back(std::move(reason));
    return *this;
}

ServerCall& ServerCall::Expect(ErrorCode code)
{
    expectedCodes.push_back(code);
    return *this;
}

ServerCall& ServerCall::RetrySilently(std::string key)
{
    retryKey = std::move(key);
    return *this;
}

ServerCall& ServerCall::Busy()
{
    busy = true;
    return *this;
}

ServerCall& ServerCall::Check(std::function<bool(const Json&)> test)
{
    isUsable = std::move(test);
    return *this;
}

ServerCall& ServerCall::Apply(std::function<void(const Json&)> action)
{
    change = std::move(action);
    return *this;
}

void ServerCall::Start(std::function<void(const BackendReply&)> done) const
{
    // The copy lets a temporary `ServerCall` end with the caller's statement while the sending
    // goes on.
    Spawn(Run(*this, std::move(done)));
}

Future<BackendReply> ServerCall::operator co_await() const
{
    Future<BackendReply> reply;
    Start(reply.Resolver());
    return reply;
}

Routine ServerCall::Run(ServerCall call, std::function<void(const BackendReply&)> done)
{
    std::optional<BusyDialog> busyDialog;
    if (call.busy)
        busyDialog.emplace();

    const BackendReply reply = co_await call.SendUntilSettled();
    // Closed before `change` and `done` run, so that neither works under the busy dialog.
    busyDialog.reset();
    // A fault in `change` must not leave the caller waiting for ever.
    if (reply && call.change)
        Protected("a server call's result", [&] { call.change(reply.result); });
    if (done)
        done(reply);
}

Task<BackendReply> ServerCall::SendUntilSettled() const
{
    // Allows one successful renewal per call. If the reply is still `NotSignedIn` after that, it
    // goes on to the steps below instead of renewing for ever.
    bool renewed = false;
    while (true)
    {
        BackendReply reply = Checked(co_await SendOnce());
        if (reply && !retryKey.empty())
            BackendUtil::RetryClear();
        if (reply)
            co_return reply;

        SystemUtil::Log(request.name, reply.Problem(), LogType::Warning);
        // The server ends a session that went unused for long, or all of them when the password is reset elsewhere.
        const auto accounts = AuthManager::Instance();
        if (reply.Is(ErrorCode::NotSignedIn) && !renewed && accounts && co_await accounts->RenewSession())
        {
            renewed = true;
            continue;
        }
        // Comes after the renewal, so a caller that expects `NotSignedIn` sees it only when
        // renewing did not help.
        if (IsExpected(reply))
            co_return reply;
        const bool tellRefusal = onRefusal && reply.Refusal();
        // A refusal with a message of its own skips the silent retries and goes straight to its
        // dialog.
        if (!tellRefusal && !retryKey.empty() && co_await BackendUtil::RetryAction(retryKey))
            continue;
        const bool unreachable = onUnreachable && reply.Is(ErrorCode::Unreachable);
        if (!co_await AskToRepeat(tellRefusal ? *onRefusal : unreachable ? *onUnreachable : onFailure))
            co_return reply;
    }
}

Future<BackendReply> ServerCall::SendOnce() const
{
    Services& services = BackendUtil::GetServices();
    Future<BackendReply> reply;
    if (toWebApi)
    {
        services.Network().Send({WebMethod::Post, HttpUtil::Constants::NODE_API() + request.name, jsonContentType,
                                 DumpJson(request.arguments)},
                                [reply](const WebResponse& response) { reply.Resolve(DecodeWebApiReply(response)); });
    }
    else
    {
        services.Backend().Call(BackendUtil::GetRequest(request), reply.Resolver());
    }
    return reply;
}

BackendReply ServerCall::Checked(BackendReply reply) const
{
    try
    {
        // Only a success is tested. Turning a bad result into a `scriptError` here, before the
        // reply is judged, sends it through the same log, retries and dialogs as a failed call.
        if (reply && isUsable && !isUsable(reply.result))
            return {.scriptError = "the result is not usable"};
        return reply;
    }
    catch (const JsonError& error)
    {
        return {.scriptError = error.what()};
    }
}

bool ServerCall::IsExpected(const BackendReply& reply) const
{
    return std::ranges::any_of(expectedReasons, [&](const std::string& reason) { return reply.RefusedFor(reason); }) ||
           std::ranges::any_of(expectedCodes, [&](ErrorCode code) { return reply.Is(code); });
}

Task<bool> ServerCall::AskToRepeat(Dialog dialog)
{
    switch (dialog.remedy)
    {
    case Remedy::Retry: co_return co_await Popups::Retry(dialog.message());
    // Cancel ends the game, so coming back from this dialog means another try.
    case Remedy::RetryOrQuit: co_await Popups::RetryOrQuit(dialog.message()); co_return true;
    case Remedy::Tell: co_await Popups::Error(dialog.message()); co_return false;
    case Remedy::None: co_return false;
    }
}
}
