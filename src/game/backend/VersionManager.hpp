#pragma once

#include "game/core/Manager.hpp"

namespace Ferrowind
{
/// Reads which revision of the server's functions this version of the game talks to.
class VersionManager : public Manager<VersionManager>
{
public:
    /// Never holds the start-up back: without the file, the number stays as it was.
    Routine InitializeCR();

    /// 0 pins no revision.
    int Version() const { return version; }

private:
    int version = 0;
};
}
