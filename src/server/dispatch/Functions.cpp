/*
 * Serves calls to named functions through a single POST route: a call is decoded, looked up in the
 * table, checked for a session, run and encoded. A repeated token gets the stored result of its
 * first run instead of a second run. `RegisterFunctions` fills the table without a lock while
 * `RunsBeside` may read it from any thread, so registration has to be over before requests arrive.
 */
#include "server/dispatch/Functions.hpp"

#include "server/dispatch/Routes.hpp"
#include "server/store/Schema.hpp"

namespace Ferrowind::Server
{
namespace
{
/// Far longer than anyone stares at a retry dialog.
constexpr std::chrono::days replayLifetime(1);
constexpr std::size_t maxTokenSize = 64;

// The key holds account and function too, so equal tokens from two accounts, or for two functions,
// never meet. The index serves the deletion by age.
const RegisterSchema schema("replays", {R"(
    CREATE TABLE replays (
        account_id TEXT NOT NULL REFERENCES accounts ON DELETE CASCADE,
        function TEXT NOT NULL,
        token TEXT NOT NULL,
        result TEXT NOT NULL,
        created_at INTEGER NOT NULL,
        PRIMARY KEY (account_id, function, token)) STRICT;
    CREATE INDEX replays_by_age ON replays (created_at))"});

// Built at first use, so static objects in other source files can register whatever order they are
// initialized in. The keys are views, and the names must outlive the table.
std::map<std::string_view, Function>& Table()
{
    static std::map<std::string_view, Function> table;
    return table;
}

std::string Run(Call& call, const Function& function)
{
    if (const auto* handler = std::get_if<Function::Handler>(&function.handler))
        return DumpJson((*handler)(call));
    return std::get<Function::TextHandler>(function.handler)(call);
}

// The result is written in the same savepoint as the function's changes, so both stay or neither
// does. A function that throws leaves no row, and its retry runs afresh.
std::string RunOncePerToken(Call& call, const Function& function, const std::string& token)
{
    Require(token.size() <= maxTokenSize, ErrorCode::BadRequest, "Token: too long");
    auto stored =
        call.db.One<std::string>("SELECT result FROM replays WHERE account_id = ? AND function = ? AND token = ?",
                                 call.account, function.name, token);
    if (stored)
        return std::move(*stored);

    // What only reads can as well run again.
    const std::int64_t changesBefore = call.db.TotalChanges();
    std::string result = Run(call, function);
    if (call.db.TotalChanges() != changesBefore)
    {
        // Old rows of all accounts go only when a new one is stored. The lookup above ignores age,
        // so a row past its day still replays until then.
        call.db.Run("DELETE FROM replays WHERE created_at < ?", DateTime(call.now - replayLifetime));
        call.db.Run("INSERT INTO replays VALUES (?, ?, ?, ?, ?)", call.account, function.name, token, result, call.now);
    }
    return result;
}

WebResponse CallFunction(Call& call)
{
    // This empties `call.body`, which is why the catch block below has to rebuild it.
    BackendRequest request =
        call.body ? DecodeRequest(call.request, std::move(*call.body)) : DecodeRequest(call.request);
    const auto found = Table().find(request.name);
    Require(found != Table().end(), ErrorCode::UnknownFunction, "There is no such function");
    const Function& function = found->second;
    if (function.kind != Function::Open)
        RequireSession(call);

    call.arguments = std::move(request.arguments);
    // A "Token" among the arguments takes precedence over the envelope's own.
    const std::string token = JsonGet(call.arguments, "Token", request.token);
    const bool replays = function.kind == Function::Ordinary && !token.empty();
    try
    {
        return EncodeResult(replays ? RunOncePerToken(call, function, token) : Run(call, function));
    }
    catch (...)
    {
        // A function that awaits work runs again from its start, with the body as it was parsed. The arguments are
        // moved in, with room for all three members at once: an object that grows copies the members it holds.
        Json body = Json::object();
        body.get_ref<Json::object_t&>().reserve(3);
        body["arguments"] = std::move(call.arguments);
        body["revision"] = request.revision ? Json(*request.revision) : Json();
        // The envelope's token goes back, not the chosen one: a "Token" argument is still in the
        // arguments, so the next run chooses alike.
        body["token"] = std::move(request.token);
        call.body = std::move(body);
        throw;
    }
}

bool RunsBeside(const WebRequest& request)
{
    // `substr` throws when the address is shorter than the prefix, so ask only once the route has
    // matched. An unknown name gives false, and the core's run then rejects it.
    const auto found = Table().find(std::string_view(request.address).substr(ServerPath::calls.size()));
    return found != Table().end() && found->second.runsBeside;
}

WebResponse FunctionFailure(const Failure& failure)
{
    switch (failure.kind)
    {
    // A refusal travels as an ordinary result, so clients find it by its "error" member.
    case Failure::Refused: return EncodeResult(DumpJson({{"error", failure.message}}));
    case Failure::Script: return EncodeScriptError(failure.message);
    default: return EncodeServiceError({failure.code, failure.message});
    }
}

const RegisterRoutes routes({{.method = WebMethod::Post,
                              .path = std::string(ServerPath::calls),
                              .handler = CallFunction,
                              .describeFailure = FunctionFailure,
                              .takesJson = true,
                              .runsBeside = RunsBeside}});
}

RegisterFunctions::RegisterFunctions(std::initializer_list<Function> functions)
{
    for (const Function& function : functions)
    {
        if (!Table().emplace(function.name, function).second)
            throw std::logic_error("Two server functions are named " + std::string(function.name));
    }
}

const std::map<std::string_view, Function>& AllFunctions()
{
    return Table();
}
}
