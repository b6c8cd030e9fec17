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
/// A new account speaks the device's language (such as "pt_BR"), as one made by the game does. An account that has an
/// avatar is left as it is.
void MakeVeteran(Services& services, std::string_view language);

/// Whether the home screen takes touches. Until then, each call closes the news or turns down the proposal to sign in.
bool ApproachHome(Driver& game);
}
