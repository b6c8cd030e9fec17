#pragma once

#include "records/Json.hpp"

#include <string_view>

namespace Ferrowind
{
class Services;
}

namespace Ferrowind::Testing
{
class Driver;

/// Calls a function of the server as the game does, and waits for its answer. Throws when it is refused.
Json CallServer(Services& services, const std::string& name, Json arguments = {});

/// Takes this device's account, through the server's own functions, to where a player stands after all tutorials.
/// A new account speaks the device's language (such as "pt_BR"), as one made by the game does. An account that has an
/// avatar is left as it is.
void MakeVeteran(Services& services, std::string_view language);

/// Whether the home screen takes touches. Until then, each call closes the news or turns down the proposal to sign in.
bool ApproachHome(Driver& game);

/// Whether the home screen takes touches, after the results of a fight. Until then, each call taps the next step on
/// the way home, as a player would.
bool ComeHomeFromResults(Driver& game);
}
