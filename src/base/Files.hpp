#pragma once

#include <filesystem>
#include <string>
#include <string_view>

/// Whole-file reading and writing. Failures throw an error that names the file.
namespace Ferrowind::Files
{
std::string Read(const std::filesystem::path& file);

/// Writes the file, making its folder when needed.
void Write(const std::filesystem::path& file, std::string_view bytes);

/// Leaves a file that already holds these bytes untouched, so that nothing that watches its date is woken.
void WriteIfChanged(const std::filesystem::path& file, std::string_view bytes);

/// Writes a file that only its owner can read, so that a crash leaves either the old bytes or the new.
void WriteAtomically(const std::filesystem::path& file, std::string_view bytes);
}
