#pragma once

#include "game/core/Manager.hpp"

#include <set>

namespace Ferrowind
{
/// Opens the content catalogue during start-up and keeps the set of its addresses.
class AssetManager : public Manager<AssetManager>
{
public:
    /// Ends only when an attempt has succeeded.
    Routine InitializeCR();

    /// Each with the content prefix.
    const std::set<std::string, std::less<>>& RemoteContentKeys() const { return remoteContentKeys; }

private:
    bool TryInitialize();

    std::set<std::string, std::less<>> remoteContentKeys;
};
}
