#pragma once

#include "server/dispatch/Call.hpp"

namespace Ferrowind::Server
{
/// How a call ended that did not return.
struct Failure
{
    enum Kind
    {
        Rejected,
        Refused,
        Script
    };

    Kind kind = Rejected;
    std::string message;
    ErrorCode code = ErrorCode::BadRequest;
};

/// {"error": message}, under the status that fits.
WebResponse JsonFailure(const Failure& failure);

/// The largest body that any route may ask for.
inline constexpr std::size_t maxUploadSize = 1024 * 1024;

/// An address that the server answers at. Its handler is a transaction and may throw, just like a function, but
/// anyone can reach it: call `RequireSession` where that matters.
struct Route
{
    WebMethod method;
    std::string path; ///< One that ends in "/" also takes everything below it.
    std::function<WebResponse(Call&)> handler;
    WebResponse (*describeFailure)(const Failure&) = JsonFailure;
    std::size_t maxBodySize = 64 * 1024;
    bool takesJson = false; ///< Its body is JSON, which the connection may parse before the core takes the request.
    /// Whether a request with a session runs first beside the core, leaving the core only its writes to make.
    bool (*runsBeside)(const WebRequest& request) = nullptr;
};

struct RegisterRoutes
{
    explicit RegisterRoutes(std::initializer_list<Route> routes);
};

/// An endpoint of the web API. The body's "data" becomes the call's arguments, its "key" is checked, and the
/// handler's result is answered as "data".
Route WebApiRoute(std::string path, Json (*handler)(Call&));

/// The route with the longest matching path; null when there is none.
const Route* FindRoute(const WebRequest& request);

/// The request's address before, and after, its "?".
std::string_view PathOf(const WebRequest& request);
std::string_view QueryOf(const WebRequest& request);

WebResponse NotFound();

/// Whether an upload begins and ends as a JPEG does.
inline bool IsJpeg(std::string_view bytes)
{
    return bytes.starts_with("\xFF\xD8\xFF") && bytes.ends_with("\xFF\xD9");
}

/// Rejects a call that no valid session stands behind.
void RequireSession(const Call& call);
}
