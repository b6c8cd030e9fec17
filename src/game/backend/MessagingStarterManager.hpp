#pragma once

#include "game/core/Manager.hpp"

namespace Ferrowind
{
/// Stops the start-up on a device where the push service cannot work.
class MessagingStarterManager : public Manager<MessagingStarterManager>
{
public:
    Routine InitializeCR() { return VerifyDependenciesCR(); }

private:
    Routine VerifyDependenciesCR();
};
}
