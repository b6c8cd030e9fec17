#include "game/backend/BackendUtil.hpp"

#include "game/backend/VersionManager.hpp"
#include "game/core/startup/InitializerManager.hpp"

namespace Ferrowind::BackendUtil
{
namespace
{
constexpr int maxRetries = 3;

/// The operation that is being retried. It hangs among the managers, so that it ends with the game.
struct RetryCounter : Manager<RetryCounter>
{
    using Manager::Ensure;

    std::string key;
    int count = 0;
};
}

Services& GetServices()
{
    return InitializerManager::Instance()->GetServices();
}

Constants::Enviroment Enviroment()
{
    return GetServices().Settings().IsLive() ? Constants::Enviroment::Live : Constants::Enviroment::Preview;
}

std::string EnviromentName()
{
    return Enviroment() == Constants::Enviroment::Live ? "live" : "preview";
}

BackendRequest GetRequest(BackendRequest request)
{
    if (const auto versions = VersionManager::Instance(); versions && versions->Version() > 0)
        request.revision = versions->Version();
    return request;
}

Task<bool> RetryAction(std::string key)
{
    const auto counter = RetryCounter::Ensure();
    counter->count = counter->key == key ? counter->count + 1 : 1;
    counter->key = key;
    if (counter->count > maxRetries)
    {
        RetryClear();
        co_return false;
    }
    co_await RealSeconds(counter->count);
    co_return true;
}

void RetryClear()
{
    RetryCounter::Ensure()->count = 0;
}
}
