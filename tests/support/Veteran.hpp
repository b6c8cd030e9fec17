#pragma once

namespace Ferrowind
{
class Services;
}

namespace Ferrowind::Testing
{
/// Takes this device's account, through the server's own functions, to where a player stands after all tutorials.
/// An account that has an avatar is left as it is.
void MakeVeteran(Services& services);
}
