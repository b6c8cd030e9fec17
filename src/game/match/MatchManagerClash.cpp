/*
 * Resolves a round or a chance by running one step of `Clash` over both entities, and passes the
 * resulting phase to the local one.
 */
#include "game/match/MatchManagerClash.hpp"

#include "fight/rules/Clash.hpp"
#include "game/match/MatchManager.hpp"
#include "game/match/MatchUtil.hpp"

namespace Ferrowind
{
namespace
{
void Run(StateMatch (Clash::*step)())
{
    // Both sides must be present, as neither is checked.
    MatchManagerEntity& local = *MatchManager::Instance()->LocalEntity();
    Clash clash(MatchUtil::Tables(), local, *MatchManager::Instance()->RemoteEntity());
    local.EndResolution((clash.*step)());
}
}

void MatchManagerClash::StartClash()
{
    Run(&Clash::Resolve);
}

void MatchManagerClash::EndChance()
{
    Run(&Clash::ResolveChance);
}
}
