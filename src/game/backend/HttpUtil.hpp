#pragma once

#include "engine/time/Routine.hpp"
#include "protocol/Transport.hpp"

#include <vector>

/// The game's own web requests: files, pictures and uploads.
namespace Ferrowind::HttpUtil
{
namespace Constants
{
/// The base address of the web API in this environment.
std::string NODE_API();
}

/// The address of a file in the maker's storage, such as "eventsbr/open.png".
std::string StorageAddress(std::string_view file);

/// The address of a script or picture on the maker's web host, in this environment's folder.
std::string WebHostAddress(std::string_view file);

Future<WebResponse> Send(WebRequest request);
Future<WebResponse> Get(std::string address);

/// The same in the name of the signed-in account.
Future<WebResponse> SendSignedIn(WebRequest request);

inline bool HasRequestError(const WebResponse& response)
{
    return !response.Ok();
}

std::vector<std::string> GetMacAddress();
}
