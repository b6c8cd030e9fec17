#pragma once

#include "records/Tutorial.hpp"
#include "server/dispatch/Call.hpp"

/// The lesson fight that an account has opened. A lesson pays only once its fight has been played.
namespace Ferrowind::Server::LessonFights
{
/// In place of any lesson fight that was open.
void Open(Call& call, Tutorial lesson);

/// Whether that lesson's fight is open and has lasted long enough to have been played; it is then closed.
bool Close(Call& call, Tutorial lesson);
}
