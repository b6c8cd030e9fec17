#pragma once

#include <filesystem>
#include <string_view>

namespace Ferrowind::Build
{
/// The application version, such as "1.0.0".
std::string_view Version();

/// The content that was built with the running program: the nearest folder "content" above it.
std::filesystem::path ContentFolder();
}
