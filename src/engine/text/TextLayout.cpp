/*
 * Turns a text into placed glyphs and carets. Typesetter::Set first makes a flat list of items
 * measured at full size, then chooses a scale, breaks the list into lines, shortens it if it must,
 * and places it. The scale enters the glyphs only in Place, so breaking can be tried many times on
 * the same items. The plain text grows in step with the items, and each item's offset is a byte
 * position in it; the carets carry those offsets to the queries at the end. Lines run downward
 * from a y of 0, so their positions are negative.
 */
#include "engine/text/TextLayout.hpp"

#include "base/Strings.hpp"
#include "engine/text/Font.hpp"
#include "engine/text/Markup.hpp"

namespace Ferrowind
{
namespace
{
constexpr std::string_view BoldFamily = "bold";
constexpr std::string_view BodyFamily = "body";
constexpr float SpriteHeight = 1.1f; // In ems.
constexpr float SpriteMargin = 0.06f;
constexpr float Tolerance = 0.5f; // A box made from a text's own size must hold it despite rounding.
// Each step halves the range, so a search from 0.5 to 1 ends within 0.5 / 64, about 0.008.
constexpr int ShrinkSteps = 6;

bool IsBlank(char32_t letter)
{
    return letter == ' ' || letter == '\t' || letter == '\r' || letter == '\n';
}
}

/// Does the work of making one `TextLayout`: shapes the text once, then tries line breaks at several scales.
class Typesetter
{
public:
    Typesetter(TextLayout& layout, const TextStyle& style, Vec2 box)
        : layout(layout), fonts(*layout.fonts), style(style), baseFont(fonts.Family(style.family)), box(box)
    {
    }

    void Set(std::string_view text)
    {
        if (baseFont.HoldsIcons())
            AddIcon(text);
        else if (style.rich)
            std::ranges::for_each(ParseMarkup(text, style.size), [this](const TextSpan& span) { AddSpan(span); });
        else
            AddSpan({.text = text, .size = style.size});

        // Shrinking comes first; the ellipsis is for a text that does not fit even at the scale
        // found here.
        const float scale = ScaleToFit();
        Block block = Break(scale);
        if (style.ellipsis && !Fits(block, scale))
            block = Shorten(scale);
        layout.size = block.size;
        layout.fontSize = style.size * scale;
        layout.lineCount = static_cast<int>(block.lines.size());
        // Still possible after shortening, when the ellipsis alone is too large for the box.
        layout.overflows = !Fits(block, scale);
        Place(block, scale);
    }

private:
    /// Something that takes room on a line, measured at full size.
    struct Item
    {
        // Its position is relative to the pen until Place makes it absolute.
        TextLayout::Glyph glyph;
        float advance = 0;
        // 0 for icons and sprites, which therefore count neither as a gap nor as blank.
        char32_t letter = 0;
        std::size_t offset = 0;
        float size = 0;
    };

    struct Line
    {
        std::size_t begin = 0;
        // One past the last item. The blanks or line break that end the line are included, though
        // `width` leaves them out.
        std::size_t end = 0;
        float width = 0;
        float largestSize = 0;
    };

    struct Block
    {
        std::vector<Line> lines;
        Vec2 size{0, 0};
        bool splitsWord = false;
    };

    float LineHeight() const { return baseFont.HoldsIcons() ? 1 : style.lineHeight; }

    void AddIcon(std::string_view name)
    {
        if (const unsigned index = baseFont.Icon(name))
            items.push_back({{&baseFont, index, {0, 0}, style.size}, style.size, 0, 0, style.size});
        else
            layout.missingGlyphs += name;
    }

    void AddSprite(const TextSpan& span)
    {
        const float height = span.size * SpriteHeight;
        const float margin = span.size * SpriteMargin;
        // Centred on the capitals: at size 20 and a cap height of 0.7 the picture is 22 high and
        // starts at (14 - 22) / 2 = -4, so it reaches from 4 below the baseline to 4 above the
        // capitals.
        TextLayout::Glyph glyph{.position = {margin, (span.size * baseFont.CapHeight() - height) / 2},
                                .size = height,
                                .color = span.color,
                                .sprite = fonts.Sprite(span.sprite)};
        if (!glyph.sprite && !fonts.HasIcon(span.sprite))
        {
            layout.missingGlyphs += span.sprite;
            return;
        }
        if (!glyph.sprite)
        {
            glyph.font = &fonts.Family(Fonts::IconFamily);
            glyph.index = glyph.font->Icon(span.sprite);
        }
        // A picture keeps its proportions, so one of 64 by 32 drawn 22 high is 44 wide. An icon is
        // taken as square.
        const float width = glyph.sprite ? height * glyph.sprite->Width() / glyph.sprite->Height() : height;
        // A sprite adds nothing to the plain text, so it shares its offset with whatever follows
        // it.
        items.push_back({glyph, width + 2 * margin, 0, layout.plainText.size(), span.size});
    }

    /// Shapes word by word, since words recur far more often than texts do.
    void AddSpan(const TextSpan& span)
    {
        if (!span.sprite.empty())
            return AddSprite(span);

        // Bold has its own family only beside the body family; in other families the tag changes
        // nothing.
        const bool embolden = span.bold && style.family == BodyFamily && fonts.Has(BoldFamily);
        Font& preferred = embolden ? fonts.Family(BoldFamily) : baseFont;
        std::u32string word;
        Font* wordFont = &preferred;
        for (const char32_t letter : Strings::Decode(span.text))
        {
            if (letter == static_cast<char32_t>(literalMark))
                continue;
            Font* font = FontFor(letter, preferred);
            // A word ends where the font changes and on both sides of a blank, so each blank is a
            // word by itself and the remembered words hold no spaces.
            if (!word.empty() && (font != wordFont || IsBlank(letter) || IsBlank(word.back())))
                AddWord(std::exchange(word, {}), *wordFont, span);
            wordFont = font;
            word += letter;
        }
        if (!word.empty())
            AddWord(word, *wordFont, span);
    }

    Font* FontFor(char32_t letter, Font& preferred)
    {
        // Blanks skip the search, so a space keeps the width it has in the preferred font. A
        // letter that no font has is noted and still shaped with the preferred one.
        if (Font* font = IsBlank(letter) ? &preferred : fonts.WithLetter(letter, preferred))
            return font;
        layout.missingGlyphs += Strings::Encode({&letter, 1});
        return &preferred;
    }

    void AddWord(const std::u32string& word, Font& font, const TextSpan& span)
    {
        // Writes letters only as glyphs reach them, so each offset is the byte where the glyph's
        // first letter starts. If "e", a combining accent of two bytes and "x" give glyphs at
        // letters 0 and 2, their offsets are 0 and 3 from the word's start.
        std::size_t written = 0;
        const auto writeUpTo = [&](std::size_t letter) {
            for (; written < letter; ++written)
                layout.plainText += Strings::Encode({&word[written], 1});
        };
        // A tab or line break is shaped as a space, while the item keeps the real letter for
        // EndOfLine to see.
        for (const Font::ShapedGlyph& shaped : font.Shape(IsBlank(word.front()) ? U" " : word))
        {
            writeUpTo(shaped.letter);
            items.push_back({{&font, shaped.index, shaped.offset * span.size, span.size, span.color},
                             (shaped.advance + style.letterSpacing) * span.size,
                             word[shaped.letter],
                             layout.plainText.size(),
                             span.size});
        }
        // The last glyph may stand for several letters, and the rest of them still belong in the
        // plain text.
        writeUpTo(word.size());
    }

    /// Where the line that starts at `begin` ends: after a line break, or at the last gap that fits, or within a word.
    std::size_t EndOfLine(std::size_t begin, float room, bool& splitsWord) const
    {
        std::size_t lastGap = begin;
        float width = 0;
        for (std::size_t at = begin; at < items.size(); ++at)
        {
            const Item& item = items[at];
            width += item.advance;
            if (item.letter == '\n')
                return at + 1;
            // A blank may hang over the edge: with room for 5 and letters 1 wide, "ab cd e" breaks
            // after the second space. The first item is kept however wide it is, so each line
            // takes at least one item and Break comes to an end.
            if (width > room && !IsBlank(item.letter) && at > begin)
            {
                // With no gap since the start, the line has to end inside a word, which ScaleToFit
                // avoids if it can.
                splitsWord |= lastGap == begin;
                return lastGap > begin ? lastGap : at;
            }
            // A hyphen right after a gap, or at the line's start, is no gap itself, so "-5" stays
            // whole while "well-known" may break after its hyphen.
            if (IsBlank(item.letter) || (item.letter == '-' && at > lastGap))
                lastGap = at + 1;
        }
        return items.size();
    }

    Line Measure(std::size_t begin, std::size_t end, float scale) const
    {
        // A line without items gets the height of the style's own size.
        Line line{begin, end, 0, begin == end ? style.size * scale : 0};
        float pen = 0;
        for (const Item& item : std::span(items).subspan(begin, end - begin))
        {
            pen += item.advance * scale;
            line.largestSize = std::max(line.largestSize, item.size * scale);
            // Stops at the last visible item, so blanks at the end do not shift a centred line.
            if (!IsBlank(item.letter))
                line.width = pen;
        }
        return line;
    }

    Block Break(float scale) const
    {
        // The room is scaled up instead of every item down: a box of 100 at a scale of 0.5 gives
        // 201, tolerance included.
        const float room = style.wrap ? (box.x + Tolerance) / scale : TextLayout::Unbounded;
        Block block;
        for (std::size_t begin = 0; begin < items.size(); begin = block.lines.back().end)
            block.lines.push_back(Measure(begin, EndOfLine(begin, room, block.splitsWord), scale));
        // An empty text, or one that ends in a line break, gets an empty last line where the caret
        // can stand.
        if (items.empty() || items.back().letter == '\n')
            block.lines.push_back(Measure(items.size(), items.size(), scale));

        for (const Line& line : block.lines)
            block.size = {std::max(block.size.x, line.width), block.size.y + line.largestSize * LineHeight()};
        return block;
    }

    /// The air above the first line and below the last may stick out of the box.
    bool Fits(const Block& block, float scale) const
    {
        // At size 20 and a line height of 1.2 the air is 4, so three lines, 72 high, fit a box of
        // 68.
        const float air = std::max(LineHeight() - 1, 0.f) * style.size * scale;
        return items.empty() || (block.size.x <= box.x + Tolerance && block.size.y - air <= box.y + Tolerance);
    }

    float ScaleToFit() const
    {
        const auto fitsWell = [this](float scale) {
            const Block block = Break(scale);
            return Fits(block, scale) && !block.splitsWord;
        };
        // A smallest size of 0, or one not below the style's size, turns shrinking off.
        if (style.minSize <= 0 || style.minSize >= style.size || fitsWell(1))
            return 1;
        float small = style.minSize / style.size;
        float large = 1;
        for (int step = 0; step < ShrinkSteps; ++step)
        {
            // `large` did not fit; `small` did, or is the smallest size allowed, which is returned
            // untested if no step fits. From 10 to 20 the first try is 0.75, a size of 15.
            const float middle = (small + large) / 2;
            (fitsWell(middle) ? small : large) = middle;
        }
        return small;
    }

    /// Keeps as much of the text's start as fits before an ellipsis, and breaks that.
    Block Shorten(float scale)
    {
        std::vector<Item> whole = std::move(items);
        items.clear();
        // AddWord appends to the plain text, so the full text is set aside and its kept part is
        // put back at the end.
        const std::string plain = std::exchange(layout.plainText, {});
        AddWord(U"\u2026", baseFont, {.size = style.size});
        const Item mark = items.front();
        const auto keep = [&](std::size_t count) {
            // Drops blanks before the mark, so that it follows a visible item directly.
            while (count > 0 && IsBlank(whole[count - 1].letter))
                --count;
            items.assign(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(count));
            items.push_back(mark);
            // The mark takes the place of the first item dropped, and this offset is also where
            // the plain text is cut.
            items.back().offset = count < whole.size() ? whole[count].offset : plain.size();
            return Break(scale);
        };
        // The longest start that fits; fitting only gets easier as letters go.
        std::size_t low = 0;
        std::size_t high = whole.size();
        while (low < high)
        {
            // Rounded up, because `low` may be set to it: with 3 and 4 a middle of 3 would repeat
            // for ever.
            const std::size_t middle = (low + high + 1) / 2;
            if (Fits(keep(middle), scale))
                low = middle;
            else
                high = middle - 1;
        }
        // The last try may have been another count, so the items are rebuilt for the one chosen. A
        // count of 0 leaves the mark alone, whether it fits or not.
        Block block = keep(low);
        layout.plainText = plain.substr(0, items.back().offset) + "\u2026";
        return block;
    }

    /// Capitals sit in the middle of their line, so that a label looks centred in every font.
    void Place(const Block& block, float scale)
    {
        float top = 0;
        Vec2 caret{0, 0};
        for (const Line& line : block.lines)
        {
            const float height = line.largestSize * LineHeight();
            // The caret's y is the middle of the line, and spare width goes before the line by its
            // alignment.
            caret = {(block.size.x - line.width) * layout.alignment.x, top - height / 2};
            const float baseline = caret.y - line.largestSize * baseFont.CapHeight() / 2;
            for (Item& item : std::span(items).subspan(line.begin, line.end - line.begin))
            {
                // Blanks get a caret too, though they are not drawn.
                layout.carets.push_back({item.offset, caret});
                item.glyph.position = Vec2(caret.x, baseline) + item.glyph.position * scale;
                item.glyph.size *= scale;
                if (!IsBlank(item.letter))
                    layout.glyphs.push_back(std::move(item.glyph));
                caret.x += item.advance * scale;
            }
            top -= height;
        }
        // The end of the text has a caret as well, so a finished layout has at least one.
        layout.carets.push_back({layout.plainText.size(), caret});
    }

    // Declared in the order they are set up, since `baseFont` is looked up through `fonts`.
    TextLayout& layout;
    Fonts& fonts;
    const TextStyle& style;
    Font& baseFont;
    Vec2 box;
    std::vector<Item> items;
};

TextLayout::TextLayout(Fonts& fonts, std::string_view text, const TextStyle& style, Vec2 box)
    : fonts(&fonts), alignment(static_cast<float>(style.align) / 2, static_cast<float>(style.verticalAlign) / 2)
{
    // The typesetter reads the fonts and the alignment from this layout, so both are set before it
    // starts.
    Typesetter(*this, style, box).Set(text);
}

Vec2 TextLayout::Origin(const Rect& box) const
{
    // Negative when the text is larger than the box, so a centred text sticks out equally on both
    // sides. The result is the top left corner, as y goes up.
    const Vec2 margin = (box.Size() - size) * alignment;
    return {box.min.x + margin.x, box.max.y - margin.y};
}

Vec2 TextLayout::CaretPosition(std::size_t offset) const
{
    if (carets.empty())
        return {0, 0};
    // Carets were added in text order, so their offsets ascend and can be searched by halves. An
    // offset inside a glyph's letters gives the next caret, and one past the end gives the last.
    const auto caret = std::ranges::lower_bound(carets, offset, {}, &Caret::offset);
    return caret == carets.end() ? carets.back().position : caret->position;
}

std::size_t TextLayout::CaretAt(Vec2 point) const
{
    const auto nearest = std::ranges::min_element(carets, {}, [&](const Caret& caret) {
        const Vec2 gap = glm::abs(caret.position - point);
        // Pairs compare the vertical gap first, so the nearest line is chosen before the nearest
        // place on it.
        return std::pair(gap.y, gap.x);
    });
    return nearest == carets.end() ? 0 : nearest->offset;
}
}
