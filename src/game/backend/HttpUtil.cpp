#include "game/backend/HttpUtil.hpp"

#include "game/backend/BackendUtil.hpp"
#include "services/HardwareAddresses.hpp"

#include <fmt/format.h>

namespace Ferrowind::HttpUtil
{
using BackendUtil::GetServices;

std::string Constants::NODE_API()
{
    return GetServices().Settings().Environment().webApiAddress;
}

std::string StorageAddress(std::string_view file)
{
    return fmt::format("{}/{}", GetServices().Settings().storageAddress, file);
}

std::string WebHostAddress(std::string_view file)
{
    const ClientSettings& settings = GetServices().Settings();
    return fmt::format("{}/{}/{}", settings.webHostAddress, settings.IsLive() ? "_dodu_production" : "_dodu", file);
}

Future<WebResponse> Send(WebRequest request)
{
    Future<WebResponse> response;
    GetServices().Network().Send(std::move(request), response.Resolver());
    return response;
}

Future<WebResponse> Get(std::string address)
{
    return Send({.address = std::move(address), .timeout = std::chrono::seconds(10)});
}

Future<WebResponse> SendSignedIn(WebRequest request)
{
    request.session = GetServices().Backend().Session();
    return Send(std::move(request));
}

std::vector<std::string> GetMacAddress()
{
    return HardwareAddresses();
}
}
