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

/// Splits a text at its tags. What only looks like a tag stays text. The spans point into `text`.
std::vector<TextSpan> ParseMarkup(std::string_view text, float size);
}
