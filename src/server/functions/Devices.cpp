// Reaching an account's devices, and keeping one of them in play at a time.

#include "server/accounts/Sessions.hpp"
#include "server/dispatch/Functions.hpp"
#include "server/push/Pushes.hpp"

namespace Ferrowind::Server
{
namespace
{
Json SaveToken(Call& call)
{
    Sessions::SetPushToken(call, call.Text("Token"));
    return Json::object();
}

// The devices that it replaces hear of it, and then of nothing more: their lines end with their sessions.
Json DisconnectOldDevices(Call& call)
{
    Pushes::Send(call, call.account, PushType::disconnectOldDevices, {{"DeviceID", call.Text("DeviceID")}});
    Sessions::Activate(call);
    Pushes::SendKept(call);
    return Json::object();
}

const RegisterFunctions functions({
    {"saveToken", SaveToken, Function::Unreplayed},
    {"disconnectOldDevices", DisconnectOldDevices},
});
}
}
