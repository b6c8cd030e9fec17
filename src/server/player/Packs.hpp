#pragma once

#include "server/dispatch/Call.hpp"

namespace Ferrowind::Server::Packs
{
/// Rolls a pack of this type, grants all that it holds to the calling account, and returns the "rewards" record.
Json Open(Call& call, std::string_view type);
}
