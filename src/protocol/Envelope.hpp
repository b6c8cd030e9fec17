#pragma once

#include "protocol/Transport.hpp"
#include "records/Json.hpp"

namespace Ferrowind
{
/// Why the service turned a request down. The numbers travel, so they never change.
enum class ErrorCode
{
    AccountNotFound = 1001,
    AccountBanned = 1002,
    WrongPassword = 1008,
    CustomIdNotFound = 1039,
    WrongEmailOrPassword = 1142,
    SocialNetSignInFailed = 1143,
    CustomIdNotLinked = 1185,
    GoogleSignInFailed = 1271,
    ProfileNotReady = 1298,
    AccountBeingDeleted = 1322,
    NoContactEmail = 1325,
    AppleSignInFailed = 1501,

    Unreachable = 9000,
    ServerFault,
    BadRequest,
    UnknownFunction,
    NotSignedIn,
    NotAllowed,
    TooManyAttempts,
    AlreadyLinked,
    NameNotAvailable,
    EmailNotAvailable,
    Busy, ///< The server has too much to do for this request now; the same request may pass a moment later.
    EmailNotConfirmed, ///< The address waits until the letter sent to it is answered.
};

/// The member's name, such as "AccountNotFound".
std::string_view ErrorName(ErrorCode code);

struct ServiceError
{
    ErrorCode code = ErrorCode::ServerFault;
    std::string message;

    /// Name, number and message on one line.
    std::string Report() const;
};

/// A request to run one of the server's functions. The game's own functions have names in camelCase, the operations
/// of the account service in PascalCase; both travel alike.
struct BackendRequest
{
    std::string name;
    Json arguments;              ///< An object, or null for none.
    std::optional<int> revision; ///< The revision of the functions that the caller was made for.
    std::string token;           ///< The same in every try of one request, so that it takes effect once. May be empty.
};

/// One of four outcomes: a service error, a script error, no result, or a result. A result with a member "error" is
/// a refusal.
struct BackendReply
{
    std::optional<ServiceError> serviceError;
    std::optional<std::string> scriptError;
    Json result;

    static BackendReply Failure(ErrorCode code, std::string message);

    /// There is a result, and it is no refusal.
    bool Ok() const;
    explicit operator bool() const { return Ok(); }
    /// The function ran to its end, with or without a result.
    bool Ran() const { return !serviceError && !scriptError; }
    bool Is(ErrorCode code) const { return serviceError && serviceError->code == code; }

    /// The reason of a refusal, which may be empty; nothing for any other outcome.
    std::optional<std::string> Refusal() const;
    /// Refused, for a reason that contains this text.
    bool RefusedFor(std::string_view reason) const;

    /// Why it is not `Ok`, for the log.
    std::string Problem() const;

    /// A member of the result; see `JsonGet`.
    template <class T>
    T Get(std::string_view key, T fallback = {}) const
    {
        return JsonGet<T>(result, key, std::move(fallback));
    }
};

// The client's end.
WebRequest EncodeRequest(const BackendRequest& request, std::string session);
BackendReply DecodeReply(const WebResponse& response);

// The server's end. Decoding throws `JsonError`.
BackendRequest DecodeRequest(const WebRequest& request);
/// With the request's body already parsed.
BackendRequest DecodeRequest(const WebRequest& request, Json body);
WebResponse EncodeResult(std::string_view resultText);
WebResponse EncodeScriptError(std::string_view description);
WebResponse EncodeServiceError(const ServiceError& error);
int StatusOf(ErrorCode code);
}
