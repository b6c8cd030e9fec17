#include "game/backend/MessagingStarterManager.hpp"

#include "game/backend/BackendUtil.hpp"
#include "game/popups/Popups.hpp"
#include "services/PushClient.hpp"
#include "texts/common.hpp"

namespace Ferrowind
{
Routine MessagingStarterManager::VerifyDependenciesCR()
{
    if (!PushClient::DependenciesAvailable(BackendUtil::GetServices().Settings()))
        co_await Popups::Fatal(Texts::common::error_token(), Texts::common::play_services_token());
}
}
