/*
 * Lays out a text in units of its own and draws it as one mesh of glyph quads scaled to metres.
 * Two caches save work: `Typeset` keeps the layout until the text changes, and `AddTo` keeps the
 * mesh until the text, the colour or the atlas version differs. `Describe` drops both.
 */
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
    // Neither cache compares the font, size, box or alignment, so a change to those must drop them
    // here.
    typeset.reset();
    drawn.reset();
}

float Text3D::MetresPerUnit() const
{
    return size / LayoutSize;
}

Rect Text3D::Box() const
{
    // With a size of 0.4 a unit is 0.004 metres, so a width of 1.5 becomes 375 units.
    return Rect::Around({0, 0}, Vec2(width, height) / MetresPerUnit());
}

const TextLayout& Text3D::Typeset() const
{
    if (typeset && typeset->first == text)
        return typeset->second;
    const Rect box = Box();
    // Wrapping needs both limits; a height without a width sets no bound on the layout.
    const bool wraps = width > 0 && height > 0;
    typeset.emplace(text, TextLayout(Ui::Current().GetFonts(), text,
                                     {.family = font,
                                      .size = LayoutSize,
                                      .align = align,
                                      .wrap = wraps,
                                      .minSize = LayoutSize * SmallestShare,
                                      .ellipsis = true,
                                      .lineHeight = wraps ? 1 : TextStyle().lineHeight},
                                     {width > 0 ? box.Width() : TextLayout::Unbounded,
                                      wraps ? box.Height() : TextLayout::Unbounded}));
    return typeset->second;
}

void Text3D::AddTo(View& view, const Mat4& world)
{
    const TextLayout& layout = Typeset();
    // The atlas may have moved its glyphs since the last frame, and then the mesh is built again.
    if (!drawn || drawn->text != text || drawn->color != color || drawn->atlasVersion != layout.Atlas().Version())
    {
        const float metresPerUnit = MetresPerUnit();
        const Rect box = Box();
        const auto mesh = std::make_shared<Mesh>();
        for (const TextLayout::Glyph& glyph : layout.Glyphs())
        {
            const GlyphAtlas::Entry& entry = layout.Atlas().Find(*glyph.font, glyph.index, 0);
            const Vec2 pen = layout.Origin(box) + glyph.position;
            // A glyph with an empty rectangle, as a space normally has, gets no quad.
            if (!entry.rect.IsEmpty())
                mesh->AddQuad({pen + entry.rect.min * glyph.size, pen + entry.rect.max * glyph.size}, entry.uv, color,
                              glm::scale(Mat4(1), Vec3(metresPerUnit)));
        }
        drawn = Drawn{text, color, layout.Atlas().Version(), mesh};
    }
    const std::shared_ptr<Mesh>& mesh = drawn->mesh;
    // The mesh's radius is in the object's own space, so it is scaled by the length of the world
    // matrix's x axis.
    if (!mesh->indices.empty() && view.Sees(world[3], mesh->Radius() * glm::length(world[0])))
        view.items.push_back({.mesh = mesh,
                              .material = {.shading = Shading::Unlit, .transparent = true},
                              .world = world,
                              .glyphs = &layout.Atlas()});
}
}
