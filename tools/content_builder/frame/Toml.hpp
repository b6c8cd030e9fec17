#pragma once

#include <filesystem>
#include <toml++/toml.h>

namespace Ferrowind::Builder
{
/// A TOML file; a fault in it is reported with its line.
toml::table ReadTomlSource(const std::filesystem::path& file);

int LineOf(const toml::node& node);
}
