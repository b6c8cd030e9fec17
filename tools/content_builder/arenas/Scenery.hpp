#pragma once

#include "content_builder/mesh/Model.hpp"

#include <filesystem>

namespace Ferrowind::Builder
{
/// The arena that a source describes (see docs/arenas.md): one unlit primitive for each picture that it uses and one
/// for the rest, with the light in their vertex colours. `props` holds the pieces that arenas share.
Model BuildScenery(const std::filesystem::path& file, const std::filesystem::path& props);
}
