#pragma once

#include "records/data/GameData.hpp"
#include "testing/Folders.hpp"

namespace Ferrowind::Testing
{
/// A fresh copy of the game's own rules and catalogues, for a test to change at will.
inline GameData LoadShippedData()
{
    return GameData::Load(ContentFolder() / "Server");
}
}
