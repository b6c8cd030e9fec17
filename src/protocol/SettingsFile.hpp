#pragma once

#include "records/Json.hpp"

#include <filesystem>

namespace Ferrowind
{
/// Reads a program's shipped TOML settings and lays an operator's own file over them, unless that path is empty.
/// The shipped file names every setting and its type, so anything else is an error that names file and setting.
Json ReadSettingsFile(const std::filesystem::path& shipped, const std::filesystem::path& own);

/// Throws the error for a setting whose value makes no sense.
void CheckSetting(bool holds, std::string_view name, std::string_view expectation);

template <Record Settings>
Settings ReadSettings(const std::filesystem::path& shipped, const std::filesystem::path& own)
{
    const Json settings = ReadSettingsFile(shipped, own);
    try
    {
        return FromJson<Settings>(settings);
    }
    catch (const JsonError& error)
    {
        throw std::runtime_error(std::string("Bad setting ") + error.what());
    }
}
}
