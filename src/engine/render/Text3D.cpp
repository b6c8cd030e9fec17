#include "engine/render/Text3D.hpp"

#include "engine/content/Fields.hpp"
#include "engine/text/GlyphAtlas.hpp"
#include "engine/ui/Ui.hpp"

namespace Ferrowind
{
DODU_COMPONENT(Text3D);

void Text3D::Describe(Fields& fields)
{
    DODU_SETTINGS(fields, text, size, width, height, color);
    fields.Choice("align", align, {"left", "center", "right"});
    if (fields.Setting("font", font))
        Ui::Current().GetFonts().Family(font);
}

float Text3D::MetresPerUnit() const
{
    return size / LayoutSize;
}

Rect Text3D::Box() const
{
    return Rect::Around({0, 0}, Vec2(width, height) / MetresPerUnit());
}

TextLayout Text3D::Typeset() const
{
    const Rect box = Box();
    const bool wraps = width > 0 && height > 0;
    return {Ui::Current().GetFonts(),
            text,
            {.family = font,
             .size = LayoutSize,
             .align = align,
             .wrap = wraps,
             .minSize = LayoutSize * SmallestShare,
             .ellipsis = true,
             .lineHeight = wraps ? 1 : TextStyle().lineHeight},
            {width > 0 ? box.Width() : TextLayout::Unbounded, wraps ? box.Height() : TextLayout::Unbounded}};
}

void Text3D::AddTo(View& view, const Mat4& world)
{
    const float metresPerUnit = MetresPerUnit();
    const Rect box = Box();
    const TextLayout layout = Typeset();

    // Built for each frame, because the atlas may have moved its glyphs since the last.
    const auto mesh = std::make_shared<Mesh>();
    for (const TextLayout::Glyph& glyph : layout.Glyphs())
    {
        const GlyphAtlas::Entry& entry = layout.Atlas().Find(*glyph.font, glyph.index, 0);
        const Vec2 pen = layout.Origin(box) + glyph.position;
        if (!entry.rect.IsEmpty())
            mesh->AddQuad({pen + entry.rect.min * glyph.size, pen + entry.rect.max * glyph.size}, entry.uv, color,
                          glm::scale(Mat4(1), Vec3(metresPerUnit)));
    }
    if (!mesh->indices.empty() && view.Sees(world[3], mesh->Radius() * glm::length(world[0])))
        view.items.push_back({.mesh = mesh,
                              .material = {.shading = Shading::Unlit, .transparent = true},
                              .world = world,
                              .glyphs = &layout.Atlas()});
}
}
