#pragma once

#include "engine/Math.hpp"

#include <string>
#include <vector>

namespace Ferrowind
{
/// A stretch of a rich text that has one look throughout, or one inline picture.
struct TextSpan
{
    std::string_view text;
    std::string_view sprite;
    float size = 0;
    std::optional<Color> color;
    bool bold = false;
};

/// Placed before a '<' that is to stay text. It is never drawn, in a rich label or any other.
inline constexpr char literalMark = '\x1B';

/// A text as it must be shown in a rich label too: one that a player typed, or that came from elsewhere, whose tags
/// must not change the look of what surrounds it.
std::string Literal(std::string_view text);

/// Splits a text at its tags. What only looks like a tag stays text, and so does one marked by `Literal`. The spans
/// point into `text`, and leave out the marks.
std::vector<TextSpan> ParseMarkup(std::string_view text, float size);
}
