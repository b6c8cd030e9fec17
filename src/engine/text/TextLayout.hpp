#pragma once

#include "engine/Math.hpp"
#include "engine/text/Fonts.hpp"

#include <optional>

namespace Ferrowind
{

enum class TextAlign
{
    Left,
    Center,
    Right,
};

enum class TextVerticalAlign
{
    Top,
    Middle,
    Bottom,
};

struct TextStyle
{
    std::string family = "body";
    float size = 28;
    TextAlign align = TextAlign::Left;
    TextVerticalAlign verticalAlign = TextVerticalAlign::Middle;
    bool wrap = false;        ///< Breaks lines at the box's width.
    bool rich = false;        ///< Reads <color=#RRGGBB>, <size=N>, <b> and <sprite name="x">; other tags stay as text.
    float minSize = 0;        ///< When above 0, the text shrinks as far as this to fit its box.
    bool ellipsis = false;    ///< What still does not fit at the smallest size is cut, and ends in "…".
    float lineHeight = 1.25f; ///< From one baseline to the next, in sizes.
    float letterSpacing = 0;  ///< In sizes.

    bool operator==(const TextStyle&) const = default;
};

/// A text shaped, broken into lines and fitted to a box. It needs no graphics device. Positions count from the top
/// left corner of the block of text, y up, so they lie at or below zero; `Origin` places that corner in a box.
class TextLayout
{
public:
    static constexpr float Unbounded = 1e9f;

    /// One glyph or inline picture, placed by the left end of its baseline; a picture is `size` high.
    struct Glyph
    {
        Font* font = nullptr;
        unsigned index = 0;
        Vec2 position{0, 0};
        float size = 0;
        std::optional<Color> color;
        TexturePtr sprite;
    };

    TextLayout() = default;
    TextLayout(Fonts& fonts, std::string_view text, const TextStyle& style, Vec2 box = {Unbounded, Unbounded});

    Vec2 Size() const { return size; }

    /// The style's size, or less when the text had to shrink.
    float FontSize() const { return fontSize; }
    int LineCount() const { return lineCount; }

    /// Whether the text is larger than its box even so.
    bool Overflows() const { return overflows; }

    /// The letters, icon names and sprite names that nothing could be found for; empty when all is well.
    const std::string& MissingGlyphs() const { return missingGlyphs; }

    /// The text as a reader sees it, without its tags.
    const std::string& PlainText() const { return plainText; }

    /// Where the block's top left corner lies when the text is aligned in `box`.
    Vec2 Origin(const Rect& box) const;

    /// The middle of a caret that stands before byte `offset` of the plain text.
    Vec2 CaretPosition(std::size_t offset) const;

    /// The byte offset whose caret is nearest to `point`.
    std::size_t CaretAt(Vec2 point) const;

    const std::vector<Glyph>& Glyphs() const { return glyphs; }
    GlyphAtlas& Atlas() const { return fonts->Atlas(); }

private:
    friend class Typesetter;

    struct Caret
    {
        std::size_t offset = 0;
        Vec2 position{0, 0};
    };

    Fonts* fonts = nullptr;
    Vec2 alignment{0, 0}; ///< The share of a box's spare room that lies left of and above the text.
    Vec2 size{0, 0};
    float fontSize = 0;
    int lineCount = 0;
    bool overflows = false;
    std::string missingGlyphs;
    std::string plainText;
    std::vector<Glyph> glyphs;
    std::vector<Caret> carets;
};

}
