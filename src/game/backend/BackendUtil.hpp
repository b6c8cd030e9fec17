#pragma once

#include "engine/time/Routine.hpp"
#include "services/Services.hpp"

/// What all talk with the back end shares. To call a server function, use `ServerCall`.
namespace Ferrowind::BackendUtil
{
namespace Constants
{
enum class Enviroment
{
    Preview,
    Live
};
}

Services& GetServices();

Constants::Enviroment Enviroment();

/// "preview" or "live".
std::string EnviromentName();

/// Pins the request to the revision that the version file names, when one was read.
BackendRequest GetRequest(BackendRequest request);

/// The bounded retry: waits 1, 2 and then 3 seconds and says to try again; the fourth time in a row it gives up at
/// once. Only one key is counted at a time, and another key starts anew.
Task<bool> RetryAction(std::string key);
void RetryClear();
}
