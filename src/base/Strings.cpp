#include "base/Strings.hpp"

#include <utf8proc.h>

#include <algorithm>

namespace Ferrowind::Strings
{
namespace
{
constexpr std::string_view whiteSpace = " \t\r\n\f\v";

std::string Map(std::string_view text, utf8proc_int32_t (*change)(utf8proc_int32_t))
{
    std::u32string characters = Decode(text);
    for (char32_t& character : characters)
        character = static_cast<char32_t>(change(static_cast<utf8proc_int32_t>(character)));
    return Encode(characters);
}
}

std::u32string Decode(std::string_view text)
{
    std::u32string characters;
    while (!text.empty())
    {
        utf8proc_int32_t character = 0;
        const auto* bytes = reinterpret_cast<const utf8proc_uint8_t*>(text.data());
        const auto used = utf8proc_iterate(bytes, std::ssize(text), &character);
        characters += used > 0 ? static_cast<char32_t>(character) : U'\uFFFD';
        text.remove_prefix(used > 0 ? used : 1);
    }
    return characters;
}

std::string Encode(std::u32string_view characters)
{
    std::string text;
    for (const char32_t character : characters)
    {
        utf8proc_uint8_t bytes[4];
        text.append(bytes, bytes + utf8proc_encode_char(static_cast<utf8proc_int32_t>(character), bytes));
    }
    return text;
}

std::size_t Length(std::string_view text)
{
    return Decode(text).size();
}

std::string Left(std::string_view text, std::size_t count)
{
    return Encode(Decode(text).substr(0, count));
}

std::string Upper(std::string_view text)
{
    return Map(text, utf8proc_toupper);
}

std::string Lower(std::string_view text)
{
    return Map(text, utf8proc_tolower);
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    const auto lower = [](char letter) { return letter >= 'A' && letter <= 'Z' ? letter - 'A' + 'a' : letter; };
    return std::ranges::equal(a, b, {}, lower, lower);
}

std::string_view Trim(std::string_view text)
{
    const auto first = text.find_first_not_of(whiteSpace);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(whiteSpace) - first + 1);
}

std::string Replace(std::string text, std::string_view from, std::string_view to)
{
    if (from.empty())
        return text;
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::vector<std::string> Split(std::string_view text, char separator)
{
    std::vector<std::string> pieces;
    for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator))
    {
        pieces.emplace_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    pieces.emplace_back(text);
    return pieces;
}

std::vector<std::string> Words(std::string_view text)
{
    std::vector<std::string> words;
    for (text = Trim(text); !text.empty(); text = Trim(text.substr(words.back().size())))
        words.emplace_back(text.substr(0, text.find_first_of(whiteSpace)));
    return words;
}
}
