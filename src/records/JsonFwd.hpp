#pragma once

#include <nlohmann/json_fwd.hpp>

namespace Ferrowind
{
/// A free JSON value whose objects keep their order. To use one, include records/Json.hpp.
using Json = nlohmann::ordered_json;
} // namespace Ferrowind
