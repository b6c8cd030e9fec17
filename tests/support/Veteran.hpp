#pragma once

#include <string_view>

namespace Ferrowind
{
class Services;
}

namespace Ferrowind::Testing
{
class Driver;

/// Takes this device's account, through the server's own functions, to where a player stands after all tutorials.
/// An account that has an avatar is left as it is. A new one speaks the device's language, as the game's own sign-in
/// makes it.
void MakeVeteran(Services& services, std::string_view language);

/// Whether the home screen takes touches. Until then, each call closes the news or turns down the proposal to sign in.
bool ApproachHome(Driver& game);
}
