#pragma once

#include "game/core/Manager.hpp"

namespace Ferrowind
{
/// Ends the game when it is too old for the server, or the server is down for maintenance.
class UpdateManager : public Manager<UpdateManager>
{
public:
    Routine InitializeCR();

    /// Each ends only when the game may go on. The home screen spawns the second whenever it opens.
    Routine VerifyUpdate();
    Routine VerifyDown();

    /// Dotted versions are compared part by part. A plain number is compared with the version's digits, so that
    /// 1.2.3 meets 123.
    static bool MeetsVersion(std::string_view version, std::string_view required);
};
}
