/*
 * Turns backend calls and their outcomes into web messages and back. EncodeRequest and
 * DecodeRequest are the two ends of a call, and DecodeReply reads what the three encoders at the
 * bottom write. A reply carries a service error, a script error or a result, and a result may
 * itself be a refusal. The member names in the JSON are the contract between the two directions,
 * so they must change together.
 */
#include "protocol/Envelope.hpp"

#include "base/Strings.hpp"

#include <fmt/format.h>

namespace Ferrowind
{
// There is no default case, so that a compiler can warn of an enumerator left out. DecodeReply
// casts whatever number arrives, and one that is not listed ends up as "Unknown".
std::string_view ErrorName(ErrorCode code)
{
    switch (code)
    {
    case ErrorCode::AccountNotFound: return "AccountNotFound";
    case ErrorCode::AccountBanned: return "AccountBanned";
    case ErrorCode::WrongPassword: return "WrongPassword";
    case ErrorCode::CustomIdNotFound: return "CustomIdNotFound";
    case ErrorCode::WrongEmailOrPassword: return "WrongEmailOrPassword";
    case ErrorCode::SocialNetSignInFailed: return "SocialNetSignInFailed";
    case ErrorCode::CustomIdNotLinked: return "CustomIdNotLinked";
    case ErrorCode::GoogleSignInFailed: return "GoogleSignInFailed";
    case ErrorCode::ProfileNotReady: return "ProfileNotReady";
    case ErrorCode::AccountBeingDeleted: return "AccountBeingDeleted";
    case ErrorCode::NoContactEmail: return "NoContactEmail";
    case ErrorCode::AppleSignInFailed: return "AppleSignInFailed";
    case ErrorCode::Unreachable: return "Unreachable";
    case ErrorCode::ServerFault: return "ServerFault";
    case ErrorCode::BadRequest: return "BadRequest";
    case ErrorCode::UnknownFunction: return "UnknownFunction";
    case ErrorCode::NotSignedIn: return "NotSignedIn";
    case ErrorCode::NotAllowed: return "NotAllowed";
    case ErrorCode::TooManyAttempts: return "TooManyAttempts";
    case ErrorCode::AlreadyLinked: return "AlreadyLinked";
    case ErrorCode::NameNotAvailable: return "NameNotAvailable";
    case ErrorCode::EmailNotAvailable: return "EmailNotAvailable";
    case ErrorCode::Busy: return "Busy";
    case ErrorCode::EmailNotConfirmed: return "EmailNotConfirmed";
    }
    return "Unknown";
}

int StatusOf(ErrorCode code)
{
    switch (code)
    {
    case ErrorCode::NotSignedIn: return 401;
    case ErrorCode::NotAllowed: return 403;
    case ErrorCode::UnknownFunction: return 404;
    case ErrorCode::TooManyAttempts: return 429;
    case ErrorCode::ServerFault: return 500;
    case ErrorCode::Busy: return 503;
    // The remaining codes share 400; the client tells them apart by the code in the body.
    default: return 400;
    }
}

std::string ServiceError::Report() const
{
    return fmt::format("{} ({}): {}", ErrorName(code), static_cast<int>(code), message);
}

BackendReply BackendReply::Failure(ErrorCode code, std::string message)
{
    return {.serviceError = ServiceError{code, std::move(message)}};
}

bool BackendReply::Ok() const
{
    return Ran() && !result.is_null() && !Refusal();
}

// A refusal is a call that ran and whose result has an `error` member, unlike a service or script
// error, which stands beside the result.
std::optional<std::string> BackendReply::Refusal() const
{
    const auto reason = result.find("error");
    return reason == result.end() ? std::nullopt : std::optional(JsonText(*reason));
}

// Looks for the reason anywhere in the refusal, so a short one also matches longer texts that
// contain it.
bool BackendReply::RefusedFor(std::string_view reason) const
{
    const auto refusal = Refusal();
    return refusal && Strings::Contains(*refusal, reason);
}

// Goes from the outermost failure inwards. The last text serves a caller that got a result without
// an error but could not use it.
std::string BackendReply::Problem() const
{
    if (serviceError)
        return serviceError->Report();
    if (scriptError)
        return "script error: " + *scriptError;
    if (const auto refusal = Refusal())
        return "refused: " + *refusal;
    return result.is_null() ? "no result" : "the result is not usable";
}

WebRequest EncodeRequest(const BackendRequest& request, std::string session)
{
    // Absent parts are left out rather than sent as null. The session travels beside the body, not
    // in it.
    Json body = Json::object();
    if (!request.arguments.is_null())
        body["arguments"] = request.arguments;
    if (request.revision)
        body["revision"] = *request.revision;
    if (!request.token.empty())
        body["token"] = request.token;
    return {.method = WebMethod::Post,
            .address = std::string(ServerPath::calls) + request.name,
            .contentType = jsonContentType,
            .body = DumpJson(body),
            .session = std::move(session)};
}

BackendReply DecodeReply(const WebResponse& response)
{
    try
    {
        Json body = ParseJson(response.body);
        // The error is looked for before the status, since EncodeServiceError sends it with a
        // status such as 401 or 503 and its code says more than that.
        if (const Json* error = JsonMember(body, "error"))
        {
            return BackendReply::Failure(static_cast<ErrorCode>(JsonGet<int>(*error, "code")),
                                         JsonGet<std::string>(*error, "message"));
        }
        if (response.Ok() && body.is_object())
        {
            // Indexing a missing `result` yields null, so a reply with only a script error decodes
            // as well.
            return {.scriptError = JsonFind<std::string>(body, "scriptError"), .result = std::move(body["result"])};
        }
    }
    catch (const JsonError&) // NOLINT(bugprone-empty-catch): the failure below reports it
    {
        // Whatever answered is not our server.
    }
    // Reached by text that is not JSON, by a body that is no object and by a failed status without
    // an `error` member. A proxy's HTML page thus counts as Unreachable.
    return BackendReply::Failure(ErrorCode::Unreachable, response.Problem());
}

// Unlike in DecodeReply, a parse error is not caught here but passes to the caller.
BackendRequest DecodeRequest(const WebRequest& request)
{
    return DecodeRequest(request, ParseJson(request.body));
}

BackendRequest DecodeRequest(const WebRequest& request, Json body)
{
    // Indexing a body without `arguments` yields null, so a call may leave them out. The object
    // test comes first, as only an object can be indexed by name.
    if (!body.is_object() || !(body["arguments"].is_object() || body["arguments"].is_null()))
        throw JsonError("the request and its arguments must be objects");
    // The name is what follows the path prefix. substr only counts characters, so the caller must
    // have matched the prefix already.
    return {.name = request.address.substr(ServerPath::calls.size()),
            .arguments = std::move(body["arguments"]),
            .revision = JsonFind<int>(body, "revision"),
            .token = JsonGet<std::string>(body, "token")};
}

// The text is inserted as it stands, so it must be valid JSON: {"a":1} becomes {"result":{"a":1}}.
WebResponse EncodeResult(std::string_view resultText)
{
    return {200, jsonContentType, fmt::format(R"({{"result":{}}})", resultText)};
}

// The status is 200 because DecodeReply reads `scriptError` only from a successful response.
WebResponse EncodeScriptError(std::string_view description)
{
    return {200, jsonContentType, DumpJson({{"scriptError", description}})};
}

WebResponse EncodeServiceError(const ServiceError& error)
{
    // DecodeReply reads back only the code and the message; it derives the name from the code
    // again.
    const Json details{{"code", error.code}, {"name", ErrorName(error.code)}, {"message", error.message}};
    return {StatusOf(error.code), jsonContentType, DumpJson({{"error", details}})};
}
}
