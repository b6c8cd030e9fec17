/*
 * Measures, typesets and paints a label, and keeps the results until its text, style or box
 * changes. Text comes in directly or as a token that is looked up again when the language changes;
 * both ways end in Show, which drops the stored results when the string differs. Measuring uses
 * the full font size, whereas typesetting for the present rectangle may shrink the letters.
 */
#include "engine/ui/Text.hpp"

#include "engine/ui/Ui.hpp"

#include <fmt/format.h>

namespace Ferrowind
{
namespace
{
/// How far a label shrinks unless its template says otherwise.
constexpr float smallestShare = 0.6f;

/// Keeps rounding in layout from breaking a line that fits exactly.
constexpr float slack = 0.25f;
}

DODU_ELEMENT(Text);
DODU_ELEMENT(Icon);

void Text::SetText(std::string value)
{
    // Dropping a token also ends the reading of tags that it forced, so the stored layout must go
    // even when the new string equals the old one.
    if (!std::exchange(token, {}).empty())
        Forget();
    Show(std::move(value));
}

void Text::SetToken(std::string value)
{
    token = std::move(value);
    // Needed before the lookup, since Show returns early when the translation equals the text
    // already shown, though that text now counts as rich.
    Forget();
    Retranslate();
}

void Text::Retranslate()
{
    if (!token.empty())
        Show(Ui::Current().Translate(token));
}

void Text::Show(std::string value)
{
    if (text == value)
        return;
    text = std::move(value);
    Forget();
}

void Text::Forget()
{
    naturalSize.reset();
    typeset.reset();
    InvalidateContent();
}

void Text::SetStyle(TextStyle value)
{
    style = std::move(value);
    Forget();
}

void Text::SetFontSize(float value)
{
    style.size = value;
    Forget();
}

TextLayout Text::Set(Vec2 box, bool shrink) const
{
    TextStyle used = style;
    used.rich |= !token.empty();
    // Zero is passed while measuring at full size. Otherwise a size of 40 without a minimum of its
    // own may shrink to 24.
    used.minSize = shrink ? minSize.value_or(style.size * smallestShare) : 0;
    return {Ui::Current().GetFonts(), text, used, box + slack};
}

float Text::ContentWidth() const
{
    if (!naturalSize)
        naturalSize = Set(Vec2(TextLayout::Unbounded), false).Size();
    return naturalSize->x;
}

float Text::ContentHeight(float width) const
{
    // ContentWidth must run first, because it fills the natural size that the next line reads.
    if (ContentWidth() <= width + slack || !style.wrap)
        return naturalSize->y;
    return Set({width, TextLayout::Unbounded}, false).Size().y;
}

const TextLayout& Text::Typeset() const
{
    const Vec2 box = ContentRect().Size();
    // The reference returned stays good until the box changes or Forget is called.
    if (!typeset || box != typesetBox)
        typeset = Set(typesetBox = box, true);
    return *typeset;
}

Rect Text::InkRect() const
{
    if (text.empty())
        return {};
    const TextLayout& set = Typeset();
    // The air of the first and the last line lies outside the letters.
    const float air = std::max(style.lineHeight - 1, 0.f) * set.FontSize() / 2;
    // At a line height of 1.4 and a font size of 30, 6 units are taken off at the top and at the
    // bottom. Sorting the two corners afterwards keeps the rectangle valid under a mirroring
    // scale.
    const Vec2 corner = set.Origin(ContentRect());
    const Vec2 low = ToWorld(Vec3(corner.x, corner.y - set.Size().y + air, 0));
    const Vec2 high = ToWorld(Vec3(corner.x + set.Size().x, corner.y - air, 0));
    return {glm::min(low, high), glm::max(low, high)};
}

void Text::Paint(DrawList& list)
{
    if (!text.empty())
        list.Text(ContentRect(), Typeset(), paint);
}

void Text::Anticipate(DrawList& list)
{
    if (!text.empty())
        list.Anticipate(Typeset());
}

std::string Text::FindFault()
{
    if (text.empty())
        return {};
    if (!Typeset().MissingGlyphs().empty())
        return fmt::format("no glyph for \"{}\"", Typeset().MissingGlyphs());
    return Typeset().Overflows() ? fmt::format("\"{}\" overflows {:.0f} by {:.0f}", text, Width(), Height()) : "";
}

void Text::Describe(Fields& fields)
{
    Widget::Describe(fields);
    if (fields.Setting("font", style.family) && !Ui::Current().GetFonts().Has(style.family))
        throw std::invalid_argument("there is no font " + style.family);
    fields.Setting("size", style.size);
    fields.Setting("minSize", minSize);
    fields.Setting("wrap", style.wrap);
    fields.Setting("ellipsis", style.ellipsis);
    fields.Setting("rich", style.rich);
    fields.Setting("lineHeight", style.lineHeight);
    fields.Setting("letterSpacing", style.letterSpacing);
    fields.Choice("align", style.align, {"left", "center", "right"});
    fields.Choice("valign", style.verticalAlign, {"top", "middle", "bottom"});
    fields.Setting("color", paint.color);
    fields.Setting("outline", paint.outline);
    fields.Setting("outlineWidth", paint.outlineWidth);
    fields.Setting("textShadow", paint.shadow);
    fields.Setting("textShadowOffset", paint.shadowOffset);
    DODU_SETTINGS(fields, text, token);
    // Comes after both fields are read, so that a token wins over a text given beside it.
    Retranslate();
}

Icon::Icon()
{
    SetStyle({.family = std::string(Fonts::IconFamily), .align = TextAlign::Center, .lineHeight = 1});
}

void Icon::SetIcon(std::string iconName)
{
    // Checked before anything changes, so that an unknown name leaves the present icon in place.
    if (!Ui::Current().GetFonts().HasIcon(iconName))
        throw std::invalid_argument("there is no icon " + iconName);
    SetText(std::move(iconName));
}

void Icon::Describe(Fields& fields)
{
    Text::Describe(fields);
    if (const auto iconName = fields.Read<std::string>("icon"))
        SetIcon(*iconName);
}
}
