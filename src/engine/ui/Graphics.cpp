/*
 * Paints pictures and gauges, and reads the template settings of these and of the triangle and
 * dimmer widgets. A picture derives its wanted size from its texture, so a new texture invalidates
 * the content, and painting then fits it into whatever rectangle the layout gave. A gauge turns
 * its fraction into a ring or a bar with round ends.
 */
#include "engine/ui/Graphics.hpp"

namespace Ferrowind
{
DODU_ELEMENT(Image);
DODU_ELEMENT(Gauge);
DODU_ELEMENT(Triangles);
DODU_ELEMENT(Dimmer);

void Image::SetTexture(TexturePtr value)
{
    texture = std::move(value);
    InvalidateContent();
}

void Image::SetNativeSize()
{
    if (texture)
        SetSize(texture->Size());
}

float Image::ContentWidth() const
{
    if (!texture)
        return 0;
    const Vec2 native = texture->Size();
    // With a set height the width follows the picture's proportions: a 400 by 200 texture at
    // height 120 with 20 of vertical padding gets 100 * 400 / 200 = 200.
    return FitsContent().y ? native.x : (PreferredHeight(0) - layout.padding.Total().y) * native.x / native.y;
}

float Image::ContentHeight(float width) const
{
    return texture ? width * texture->Size().y / texture->Size().x : 0;
}

void Image::Paint(DrawList& list)
{
    Rect rect = ContentRect();
    if (!texture || rect.IsEmpty())
        return;
    ImagePaint used = paint;
    // The padding is taken off the radius so that the picture's corners follow those of the shape
    // around it: 20 with a padding of 6 gives 14.
    used.radius = std::max(0.f, Shape().radius - layout.padding.left);

    // For a 400 by 200 texture in a 200 by 200 rectangle the ratio is (0.5, 1). Contain scales by
    // 0.5 to 200 by 100, while Cover keeps the rectangle and shows the middle half of the
    // texture's width. Stretch changes neither.
    const Vec2 ratio = rect.Size() / texture->Size();
    if (fit == Fit::Contain)
        rect = Rect::Around(rect.Centre(), texture->Size() * std::min(ratio.x, ratio.y));
    else if (fit == Fit::Cover)
        used.uv = Rect::Around(Vec2(0.5f), ratio / std::max(ratio.x, ratio.y));
    list.Image(rect, texture, used);
}

void Image::Describe(Fields& fields)
{
    Widget::Describe(fields);
    fields.Setting("src", texture);
    // The names stand in the order of the enum, and the two must change together.
    fields.Choice("fit", fit, {"contain", "cover", "stretch"});
    fields.Setting("color", paint.tint);
    fields.Setting("chromaKey", paint.chromaKey);
    fields.Setting("fillAmount", paint.fillAmount);
    fields.Choice("fillMode", paint.fillMode,
                  {"none", "from-left", "from-right", "from-bottom", "from-top", "clockwise", "counter-clockwise"});
}

void Gauge::Paint(DrawList& list)
{
    // Without this, the minimum length in PaintBar() would show a dot for an empty gauge.
    if (value <= 0)
        return;
    if (form == Form::Ring)
        list.Ring(ContentRect(), color, thickness, value);
    else
        PaintBar(list);
}

// On a 200 by 20 track a value of 0.05 would be 10 long, but the height raises it to 20. A track
// narrower than it is high is never exceeded.
void Gauge::PaintBar(DrawList& list) const
{
    Rect track = ContentRect();
    // Even the smallest value keeps both round ends.
    const float length = std::max(track.Width() * value, std::min(track.Height(), track.Width()));
    if (form == Form::BarFromRight)
        track.min.x = track.max.x - length;
    else
        track.max.x = track.min.x + length;
    list.Shape(track, {.fill = Lerp(color, Color::White().WithAlpha(color.a), 0.18f),
                       .fillBottom = color,
                       .radius = track.Height() / 2});
}

void Gauge::Describe(Fields& fields)
{
    Widget::Describe(fields);
    fields.Choice("form", form, {"bar", "bar-from-right", "ring"});
    DODU_SETTINGS(fields, value, thickness, color);
}

void Triangles::Describe(Fields& fields)
{
    Widget::Describe(fields);
    fields.Setting("src", texture);
}

void Dimmer::Describe(Fields& fields)
{
    Widget::Describe(fields);
    DODU_SETTINGS(fields, color);
    fields.Setting("mask1", lights[0].mask);
    fields.Setting("mask2", lights[1].mask);
}
}
