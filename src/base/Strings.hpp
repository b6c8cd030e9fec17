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

/// Without the white space at both ends. Only ASCII white space counts; names refuse every other kind.
std::string_view Trim(std::string_view text);
/// Replaces every occurrence.
std::string Replace(std::string text, std::string_view from, std::string_view to);
/// The pieces between separators, empty ones included.
std::vector<std::string> Split(std::string_view text, char separator);
/// The pieces between runs of white space.
std::vector<std::string> Words(std::string_view text);

/// Whether a name that players show each other shows what it is: well-formed, with a letter or digit that can be
/// seen, no space but the plain one, no control, format, private or unassigned character, nothing that shows as
/// blank, and no more than two marks on any one letter.
bool IsHonestName(std::string_view name);

/// The same text for names that look alike: folded for case and width, and with letters of other scripts that look
/// like Latin ones taken as those. Names are unique by this key.
std::string LookAlikeKey(std::string_view name);
}
