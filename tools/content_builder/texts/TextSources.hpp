#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace Ferrowind::Builder
{
inline constexpr std::array<std::string_view, 2> Languages{"en_US", "pt_BR"};

struct Text
{
    std::string key;
    /// In the order of `Languages`.
    std::array<std::string, Languages.size()> wordings;
};

struct TextGroup
{
    std::string name;
    /// In the order written, which the handbook's lists follow.
    std::vector<Text> texts;
};

/// Reads every texts/<group>.toml of the content sources, and the names and descriptions in the cards' own files.
std::vector<TextGroup> ReadTexts(const std::filesystem::path& sourceFolder);
}
