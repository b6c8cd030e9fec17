/*
 * Downloads a small text file, chosen by environment and game version, and keeps the number in it
 * as the revision.
 */
#include "game/backend/VersionManager.hpp"

#include "base/Build.hpp"
#include "base/Numbers.hpp"
#include "game/backend/BackendUtil.hpp"
#include "game/backend/HttpUtil.hpp"

namespace Ferrowind
{
Routine VersionManager::InitializeCR()
{
    const bool live = BackendUtil::Enviroment() == BackendUtil::Constants::Enviroment::Live;
    const std::string file =
        fmt::format("versionbr/backend_version_{}_{}.txt", live ? "prod" : "dev", Build::Version());
    // A failed download leaves `version` untouched.
    const WebResponse response = co_await HttpUtil::Get(HttpUtil::StorageAddress(file));
    if (HttpUtil::HasRequestError(response))
        co_return;

    // "57" gives 57, while text that is no number, or one too large for an `int` such as
    // 3000000000, gives 0.
    const auto number = Numbers::ParseInteger(response.body);
    const bool readable = number && std::in_range<int>(*number);
    version = readable ? static_cast<int>(*number) : 0;
    if (readable)
        Log::Info("DODU VERSION = {} - {} - {}", Build::Version(), live ? "LIVE" : "DEV", version);
}
}
