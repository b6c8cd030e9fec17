/*
 * Reloads the content catalogue until that succeeds, then rebuilds the set of prefixed addresses.
 */
#include "game/core/content/AssetManager.hpp"

#include "game/core/util/SystemUtil.hpp"
#include "game/popups/Popups.hpp"
#include "texts/common.hpp"

namespace Ferrowind
{
namespace
{
constexpr int silentAttempts = 10;
}

Routine AssetManager::InitializeCR()
{
    for (int attempt = 1; !TryInitialize(); ++attempt)
    {
        // Nine failures pass silently and the tenth asks the player, then again at the twentieth.
        if (attempt % silentAttempts == 0)
            co_await Popups::RetryOrQuit(Texts::common::load_remotecontent_eror_token());
        co_await NextFrame();
    }
}

bool AssetManager::TryInitialize()
{
    try
    {
        Content::Current().Reload();
    }
    catch (const std::exception& failure)
    {
        // A failed reload leaves the previous set untouched.
        SystemUtil::Log<AssetManager>(failure.what(), LogType::Warning);
        return false;
    }
    // Cleared because the start-up step can run more than once.
    remoteContentKeys.clear();
    // The end is only a hint that speeds up sorted input; any order gives the same set.
    for (const std::string& address : Content::Current().Addresses())
        remoteContentKeys.insert(remoteContentKeys.end(), std::string(Content::Prefix) + address);
    return true;
}
}
