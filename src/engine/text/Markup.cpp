/*
 * Splits a text into spans in one pass over its '<' characters, with the open tags kept as stacks
 * whose last element is the current look. A tag that is understood ends the span before it;
 * anything else stays in the running stretch. Literal and ParseMarkup meet in the mark: one writes
 * it before a '<', the other passes over a '<' that has it. Spans are views, so a mark inside one
 * is still there for the typesetter to skip.
 */
#include "engine/text/Markup.hpp"

#include "base/Numbers.hpp"

namespace Ferrowind
{
namespace
{
constexpr double LargestSize = 1000;

/// The value of a tag such as `size=70`, without any quotes.
std::optional<std::string_view> ValueOf(std::string_view tag, std::string_view key)
{
    if (!tag.starts_with(key))
        return std::nullopt;
    std::string_view value = tag.substr(key.size());
    // For "70" in quotes the closing quote is found at 3, giving two characters from 1. Without a
    // closing quote the rest of the tag is taken.
    if (value.starts_with('"') || value.starts_with('\''))
        return value.substr(1, value.find(value.front(), 1) - 1);
    return value;
}

/// The tags that are open, innermost last.
class OpenTags
{
public:
    explicit OpenTags(float size) : sizes{size} {}

    TextSpan Span(std::string_view text, std::string_view sprite = {}) const
    {
        return {text, sprite, sizes.back(), colors.back(), boldDepth > 0};
    }

    /// False when it is not one of ours.
    bool Apply(std::string_view tag)
    {
        if (const auto color = Color::Parse(ValueOf(tag, "color=").value_or("")))
            colors.push_back(color);
        else if (const auto size = Numbers::ParseDecimal(ValueOf(tag, "size=").value_or(""));
                 size > 0 && size < LargestSize)
            sizes.push_back(static_cast<float>(*size));
        else if (tag == "b")
            ++boldDepth;
        else if (tag == "/color")
            Close(colors);
        else if (tag == "/size")
            Close(sizes);
        else if (tag == "/b")
            boldDepth = std::max(boldDepth - 1, 0);
        else
            return false;
        return true;
    }

private:
    static void Close(auto& open)
    {
        // The first element is the look outside all tags and must stay, since Span reads the last
        // one. A stray closing tag is still swallowed.
        if (open.size() > 1)
            open.pop_back();
    }

    std::vector<float> sizes;
    std::vector<std::optional<Color>> colors{std::nullopt};
    int boldDepth = 0;
};
}

std::string Literal(std::string_view text)
{
    std::string literal;
    literal.reserve(text.size());
    for (const char letter : text)
    {
        // Dropping marks that are already there makes a second pass give the same text as the
        // first.
        if (letter == literalMark)
            continue;
        if (letter == '<')
            literal += literalMark;
        literal += letter;
    }
    return literal;
}

std::vector<TextSpan> ParseMarkup(std::string_view text, float size)
{
    std::vector<TextSpan> spans;
    OpenTags open(size);
    std::size_t start = 0;
    for (std::size_t at = text.find('<'); at != text.npos; at = text.find('<', at + 1))
    {
        if (at > 0 && text[at - 1] == literalMark)
            continue;
        const std::size_t end = text.find_first_of("<>", at + 1);
        // In "a < b <b>" the first '<' meets another before any '>', so it is text, and the search
        // goes on from the next one.
        if (end == text.npos || text[end] == '<')
            continue;
        const std::string_view tag = text.substr(at + 1, end - at - 1);
        // Taken before Apply changes the look, as this stretch still belongs to the old one.
        const TextSpan before = open.Span(text.substr(start, at - start));
        const auto sprite = ValueOf(tag, "sprite name=");
        if (!sprite && !open.Apply(tag))
            continue;
        spans.push_back(before);
        if (sprite)
            spans.push_back(open.Span({}, *sprite));
        start = end + 1;
    }
    // Added even when nothing is left, so an empty text still gives one span.
    spans.push_back(open.Span(text.substr(start)));
    return spans;
}
}
