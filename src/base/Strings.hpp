#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Operations on UTF-8 text. A broken byte counts as one replacement character.
namespace Ferrowind::Strings
{
std::u32string Decode(std::string_view text);
std::string Encode(std::u32string_view characters);

/// The number of characters.
std::size_t Length(std::string_view text);
/// At most the first `count` characters.
std::string Left(std::string_view text, std::size_t count);

std::string Upper(std::string_view text);
std::string Lower(std::string_view text);
/// Compares ASCII letters without regard to case, as keys and ids need.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

inline bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

std::string_view Trim(std::string_view text);
/// Replaces every occurrence.
std::string Replace(std::string text, std::string_view from, std::string_view to);
/// The pieces between separators, empty ones included.
std::vector<std::string> Split(std::string_view text, char separator);
/// The pieces between runs of white space.
std::vector<std::string> Words(std::string_view text);
}
