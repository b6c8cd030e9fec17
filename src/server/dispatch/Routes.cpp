/*
 * Keeps the server's routes in one table and picks the one that answers a request. RegisterRoutes
 * appends to the table and FindRoute searches it by path and method. WebApiRoute wraps a plain
 * handler into such a route, while RequireSession is a check that a handler makes for itself.
 */
#include "server/dispatch/Routes.hpp"

#include "protocol/Secrets.hpp"

namespace Ferrowind::Server
{
namespace
{
std::vector<Route>& Table()
{
    // Built on first use, so a RegisterRoutes object in another source file can add to the table
    // however early it is constructed.
    static std::vector<Route> table;
    return table;
}
}

WebResponse JsonFailure(const Failure& failure)
{
    return {StatusOf(failure.code), jsonContentType, DumpJson({{"error", failure.message}})};
}

RegisterRoutes::RegisterRoutes(std::initializer_list<Route> routes)
{
    Table().insert(Table().end(), routes);
}

Route WebApiRoute(std::string path, Json (*handler)(Call&))
{
    const auto answer = [handler](Call& call) {
        call.arguments = JsonAt(ParseJson(call.request.body), "data");
        Require(Secrets::Equal(call.Text("key"), call.settings.webApiKey), ErrorCode::NotAllowed, "Wrong key");
        return WebResponse{200, jsonContentType, DumpJson({{"data", handler(call)}})};
    };
    return {WebMethod::Post, std::move(path), answer};
}

const Route* FindRoute(const WebRequest& request)
{
    const std::string_view path = PathOf(request);
    const Route* best = nullptr;
    for (const Route& route : Table())
    {
        const bool matches = route.path.ends_with('/') ? path.starts_with(route.path) : path == route.path;
        // Of "/a/" and "/a/b/", a request for "/a/b/c" gets the second. At equal length the route
        // registered first stays.
        if (matches && route.method == request.method && (!best || route.path.size() > best->path.size()))
            best = &route;
    }
    return best;
}

std::string_view PathOf(const WebRequest& request)
{
    return std::string_view(request.address).substr(0, request.address.find('?'));
}

std::string_view QueryOf(const WebRequest& request)
{
    // Without a "?", the address "/a" gives 3, which is cut to 2 and so yields an empty query;
    // substr throws when it starts beyond the end.
    return std::string_view(request.address).substr(std::min(PathOf(request).size() + 1, request.address.size()));
}

WebResponse NotFound()
{
    return {404, "text/plain", "Not found"};
}

void RequireSession(const Call& call)
{
    // The game knows this refusal, and tells its player that the account is in use on another device.
    Require(!call.replaced, "anoter_device_connected");
    Require(!call.account.empty(), ErrorCode::NotSignedIn, "The request needs a valid session");
}
}
