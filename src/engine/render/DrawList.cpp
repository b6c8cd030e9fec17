/*
 * Collects a frame's shapes, pictures and text as vertices, and merges them into few batches
 * without changing what overlaps what. `Begin` must open each frame, as it resets the state and
 * frees the batches for reuse. Each drawing method puts corners into `pending`, through `PutQuad`
 * or directly, and then calls `Commit`, which culls them, picks a batch with `BatchFor` and
 * empties `pending`. Clip, tint and transform are written into the vertices, so things that differ
 * in these can still share a batch. Coordinates are in local units with y upwards until `ToCanvas`
 * applies the transform.
 */
#include "engine/render/DrawList.hpp"

#include "engine/text/GlyphAtlas.hpp"
#include "engine/text/TextLayout.hpp"

#include <ranges>

namespace Ferrowind
{
namespace
{
constexpr float EdgePixels = 1.4f; // Over how many pixels an edge fades.
constexpr float FaintShare = 0.6f; // Of a shadow's reach beyond its shape.
constexpr float HardEdge = 1e-3f;
constexpr float WholeTurn = 2;            // Any sweep above 1 is whole, and shows no seam.
constexpr float PlainFromPixels = 40'000; // From this size a bare rectangle is worth a call with the cheapest shader.

/// A software rasteriser samples every texture of a batch for every pixel, so large pictures do not share one.
constexpr float SamplesPerBatch = 1'500'000;

constexpr Rect WholeTexture{{0, 0}, {1, 1}};

// Blends colours with straight alpha. Half-transparent over half-transparent gives alpha 0.75,
// with the top weighing 0.5 / 0.75, or two thirds. The test avoids dividing by an alpha of zero.
Color Over(Color top, Color bottom)
{
    const float alpha = top.a + bottom.a * (1 - top.a);
    return alpha > 0 ? Lerp(bottom, top, top.a / alpha).WithAlpha(alpha) : Color::Clear();
}

Vec4 Form(const Rect& rect, float radius, float softness)
{
    // The radius is capped at half the shorter side, so an oversized one gives a pill, or a circle
    // when the rectangle is square.
    const Vec2 half = rect.Size() / 2.f;
    return {half, std::min({radius, half.x, half.y}), softness};
}

Rect FilledPart(Rect rect, FillMode mode, float amount)
{
    // Cuts off the part that is not filled: at amount 0.25, `FromLeft` moves the right edge of a
    // rectangle 100 wide 75 to the left. Modes that turn keep the whole rectangle and are handled
    // by `Sweep`.
    const Vec2 empty = rect.Size() * (1 - amount);
    switch (mode)
    {
    case FillMode::FromLeft: rect.max.x -= empty.x; break;
    case FillMode::FromRight: rect.min.x += empty.x; break;
    case FillMode::FromBottom: rect.max.y -= empty.y; break;
    case FillMode::FromTop: rect.min.y += empty.y; break;
    default: break;
    }
    return rect;
}

/// The part of a turn that shows; negative runs counter-clockwise.
float Sweep(FillMode mode, float amount)
{
    if (amount >= 1 || (mode != FillMode::Clockwise && mode != FillMode::CounterClockwise))
        return WholeTurn;
    return mode == FillMode::Clockwise ? amount : -amount;
}

/// Maps `part` of `whole` to the same part of `target`.
Rect Remap(const Rect& part, const Rect& whole, const Rect& target)
{
    const Vec2 scale = target.Size() / whole.Size();
    return {target.min + (part.min - whole.min) * scale, target.min + (part.max - whole.min) * scale};
}

std::array<Rect, 4> StripsAround(const Rect& inner, const Rect& outer)
{
    // The strips below and above take the full width and those at the sides only the height
    // between them. They never overlap, so a translucent colour is not blended twice. `inner` must
    // lie inside `outer`.
    return {Rect{outer.min, {outer.max.x, inner.min.y}}, Rect{{outer.min.x, inner.max.y}, outer.max},
            Rect{{outer.min.x, inner.min.y}, {inner.min.x, inner.max.y}},
            Rect{{inner.max.x, inner.min.y}, {outer.max.x, inner.max.y}}};
}

void Include(Rect& bounds, Vec2 point)
{
    bounds = {glm::min(bounds.min, point), glm::max(bounds.max, point)};
}

bool Covers(const DrawList::Batch& batch, const Rect& bounds)
{
    // The union of all bounds is a cheap first test; only when it is hit are the single rectangles
    // searched.
    if (batch.extent.Intersection(bounds).IsEmpty())
        return false;
    // What lies under a new thing was mostly drawn just before it, as the rest of the same widget.
    return std::ranges::any_of(batch.covered | std::views::reverse,
                               [&](const Rect& r) { return !r.Intersection(bounds).IsEmpty(); });
}

std::size_t SlotFor(DrawList::Batch& batch, const TexturePtr& texture)
{
    // A texture that is not found gives an index equal to the count, which is the very slot that
    // `push_back` then fills.
    const std::size_t slot = std::ranges::find(batch.textures, texture) - batch.textures.begin();
    if (slot == batch.textures.size())
        batch.textures.push_back(texture);
    return slot;
}
}

void DrawList::Begin(Vec2 newCanvasSize, float newPixelsPerUnit)
{
    canvasSize = newCanvasSize;
    pixelsPerUnit = newPixelsPerUnit;
    state = {.clip = {{0, 0}, canvasSize}};
    // The batches are emptied rather than destroyed, so their vectors keep their memory from frame
    // to frame.
    for (Batch& batch : batches)
    {
        batch.vertices.clear();
        batch.indices.clear();
        batch.textures.clear();
        batch.covered.clear();
        // An inside-out extent, which the first `min` and `max` replace with the first bounds.
        batch.extent = {Vec2(INFINITY), Vec2(-INFINITY)};
        batch.pixels = 0;
    }
    batchCount = 0;
}

void DrawList::ClipTo(const Rect& rect)
{
    // Clips can only narrow. Under a rotation, the upright box around the rectangle is what clips.
    state.clip = state.clip.Intersection(BoundsOf(rect));
}

bool DrawList::IsVisible(const Rect& rect) const
{
    return !state.clip.Intersection(BoundsOf(rect)).IsEmpty();
}

void DrawList::Shape(const Rect& rect, const ShapePaint& paint)
{
    if (rect.IsEmpty())
        return;
    if (paint.shadow.a > 0)
        Shadow(rect, paint);

    const Color bottom = paint.fillBottom.value_or(paint.fill);
    const bool hasLine = paint.lineWidth > 0 && paint.line.a > 0;
    if (!hasLine && paint.fill.a <= 0 && bottom.a <= 0)
        return;

    // A plain rectangle gets no faded edge, so it must have nothing to round, outline or tilt. 200
    // by 200 pixels is exactly the limit and still counts as a shape.
    const bool plain = !hasLine && paint.radius <= 0 && paint.lip <= 0 && paint.gloss <= 0 && !IsRotated() &&
                       PixelArea(BoundsOf(rect)) > PlainFromPixels;
    const float softness = EdgePixels / PixelsPerLocalUnit();
    // The quad grows by half the softness so that the fade lies evenly across the true edge: at 2
    // pixels a unit, the softness is 0.7 units and the growth 0.35. Without a line, the first
    // detail is the negative softness instead of a width.
    PutQuad(plain ? rect : rect.Grown(softness / 2), {},
            {.form = Form(rect, paint.radius, softness),
             .detail = {hasLine ? paint.lineWidth : -softness, paint.lip, paint.gloss, WholeTurn}},
            rect.Centre());
    // `PutQuad` gives all corners the same colours, so the gradient is set afterwards. `local` is
    // measured from the centre, which makes a positive y the top. The line is laid over the fill
    // here, so a translucent line lets the fill show.
    for (Vertex& corner : pending)
    {
        const Color fill = corner.local.y > 0 ? paint.fill : bottom;
        corner.color = Paint(fill);
        corner.edgeColor = Paint(Over(paint.line, fill));
    }
    Commit(plain ? Kind::Plain : Kind::Shape);
}

void DrawList::Shadow(const Rect& rect, const ShapePaint& paint)
{
    const Rect moved{rect.min + paint.shadowOffset, rect.max + paint.shadowOffset};
    // The fade is twice the blur wide, and never narrower than an ordinary edge.
    const float softness = std::max(2 * paint.shadowBlur, EdgePixels / PixelsPerLocalUnit());
    const Rect whole = moved.Grown(softness / 2);
    const Vertex shared{.color = Paint(paint.shadow),
                        .form = Form(moved, paint.radius + paint.shadowBlur / 2, softness),
                        .detail = {-softness, 0, 0, WholeTurn}};

    // What a solid shape hides is not worth drawing.
    const Rect hidden = rect.Grown(-paint.radius / 3 - 1).Intersection(whole);
    // Only an opaque shape may hide its shadow; under a translucent fill or tint the middle must
    // be drawn too. The inset keeps the hidden part clear of rounded corners: at radius 12 the arc
    // passes about 3.5 units in from each side, and the inset is 5.
    if (hidden.IsEmpty() || std::min(paint.fill.a, paint.fillBottom.value_or(paint.fill).a) < 1 || state.tint.a < 1)
        PutQuad(whole, {}, shared, moved.Centre());
    else
        for (const Rect& strip : StripsAround(hidden, whole))
            PutQuad(strip, {}, shared, moved.Centre());

    // Shadows reach their neighbours' contents. Were the faint rim kept in order, each tile of a grid would need calls.
    Commit(Kind::Shape, 4, nullptr, paint.shadowBlur * FaintShare * PixelsPerLocalUnit() / pixelsPerUnit);
}

void DrawList::Ring(const Rect& rect, Color color, float thickness, float fraction)
{
    if (rect.IsEmpty() || fraction <= 0)
        return;
    const float softness = EdgePixels / PixelsPerLocalUnit();
    // `Form` cuts the radius down to half the shorter side, so a square becomes a circle. A
    // thickness of zero fills the disc with the colour; otherwise the inside is clear and only the
    // edge shows.
    PutQuad(rect.Grown(softness / 2), {},
            {.color = Paint(thickness > 0 ? Color::Clear() : color),
             .edgeColor = Paint(color),
             .form = Form(rect, rect.Width(), softness),
             .detail = {thickness, 0, 0, Sweep(FillMode::Clockwise, fraction)}},
            rect.Centre());
    Commit(Kind::Shape);
}

void DrawList::Image(const Rect& rect, const TexturePtr& texture, const ImagePaint& paint)
{
    // Without a fill mode the amount is ignored. Above 1 it counts as 1, so `FilledPart` never
    // enlarges the rectangle.
    const float amount = paint.fillMode == FillMode::None ? 1 : std::min(paint.fillAmount, 1.f);
    if (rect.IsEmpty() || amount <= 0 || paint.tint.a <= 0)
        return;

    // Upright pictures keep hard edges, so that two side by side show no seam.
    const float sweep = Sweep(paint.fillMode, amount);
    const bool soft = paint.radius > 0 || sweep != WholeTurn || IsRotated();
    const float softness = soft ? EdgePixels / PixelsPerLocalUnit() : HardEdge;
    const Rect shown = FilledPart(rect.Grown(softness / 2), paint.fillMode, amount);
    // The texture coordinates stretch along with the grown or cut rectangle, so the picture itself
    // does not shift. The form still describes the whole rectangle, so a partly filled picture
    // keeps its corners where they were. `Commit` replaces the first detail with the texture's
    // slot.
    PutQuad(shown, Remap(shown, rect, paint.uv),
            {.color = Paint(paint.tint),
             .form = Form(rect, paint.radius, softness),
             .detail = {0, paint.chromaKey, paint.greyed || state.greyed, sweep}},
            rect.Centre());
    Commit(Kind::Picture, 4, texture);
}

void DrawList::Text(const Rect& box, const TextLayout& layout, const TextPaint& paint)
{
    const Vec2 origin = layout.Origin(box);
    const Rect block{{origin.x, origin.y - layout.Size().y}, {origin.x + layout.Size().x, origin.y}};
    // Half a font size of margin allows for what reaches beyond the block, such as overhanging
    // glyphs.
    if (layout.Glyphs().empty() || paint.color.a <= 0 || !IsVisible(block.Grown(layout.FontSize() / 2)))
        return;

    // Shadow and text go into one commit. The shadow's corners come first, so it is drawn beneath
    // all of the glyphs.
    if (paint.shadow.a > 0)
        PutGlyphs(origin + paint.shadowOffset, layout, paint, true);
    PutGlyphs(origin, layout, paint, false);
    if (Batch* batch = Commit(Kind::Glyph))
        batch->atlas = &layout.Atlas();

    // Sprites need a batch of pictures, so they wait until the glyphs are committed; `Image` would
    // otherwise commit those as pictures.
    for (const TextLayout::Glyph& glyph : layout.Glyphs())
    {
        if (!glyph.sprite)
            continue;
        const Vec2 corner = origin + glyph.position;
        // The sprite is scaled to the glyph's height and keeps its proportions: 64 by 32 at size
        // 16 becomes 32 by 16.
        const Vec2 size = glyph.sprite->Size() * (glyph.size / glyph.sprite->Height());
        Image({corner, corner + size}, glyph.sprite, {.tint = Color::White().WithAlpha(paint.color.a)});
    }
}

void DrawList::Anticipate(const TextLayout& layout)
{
    // The same scale as in `PutGlyphs`, so the transform should already be the one that the text
    // will be drawn with; otherwise other sizes are fetched.
    const float scale = PixelsPerLocalUnit();
    for (const TextLayout::Glyph& glyph : layout.Glyphs())
        if (glyph.font)
            layout.Atlas().Prefetch(*glyph.font, glyph.index, glyph.size * scale);
}

void DrawList::PutGlyphs(Vec2 origin, const TextLayout& layout, const TextPaint& paint, bool asShadow)
{
    const float scale = PixelsPerLocalUnit();
    const Color fade = Color::White().WithAlpha(paint.color.a);
    for (const TextLayout::Glyph& glyph : layout.Glyphs())
    {
        if (!glyph.font)
            continue;
        const auto& entry = layout.Atlas().Find(*glyph.font, glyph.index, glyph.size * scale);
        // Positions come from the layout, so leaving out an empty glyph moves none of the others.
        if (entry.rect.IsEmpty())
            continue;

        // Only as much of the field's margin is drawn as the outline needs.
        const float spread = GlyphAtlas::Spread * glyph.size;
        // The outline is at most an eighth of the glyph's size, so 3 units at size 24.
        const float outline = paint.outline.a > 0 ? std::min(paint.outlineWidth, glyph.size / 8) : 0;
        const Vec2 pen = origin + glyph.position;
        const Rect whole{pen + entry.rect.min * glyph.size, pen + entry.rect.max * glyph.size};
        // Trims the margin down to the outline plus one pixel. With a spread of 4 units, an
        // outline of 1 and 2 pixels a unit, each side loses 4 - 1 - 0.5 = 2.5. The `max` keeps the
        // quad from growing past the glyph's own part of the atlas.
        const Rect shown = whole.Grown(-std::max(spread - outline - 1 / scale, 0.f));

        // A glyph's own colour wins over the text's. Shadow, outline and such colours are
        // multiplied by the text's alpha, so everything fades together; `paint.color` already
        // contains it.
        const Color fill = asShadow ? paint.shadow * fade : glyph.color ? *glyph.color * fade : paint.color;
        const Color edge = asShadow || outline <= 0 ? fill : paint.outline * fade;
        PutQuad(
            shown, Remap(shown, whole, entry.uv),
            {.color = Paint(fill), .edgeColor = Paint(edge), .detail = {2 * spread * scale, outline * scale, 0, 0}});
    }
}

void DrawList::Triangles(std::span<const ColoredVertex> corners, const TexturePtr& texture)
{
    // Corners that do not complete a triangle are dropped: of 8, 6 are drawn.
    for (const ColoredVertex& corner : corners.first(corners.size() / 3 * 3))
        pending.push_back({.position = ToCanvas(corner.position),
                           .uv = corner.uv,
                           .color = Paint(corner.color),
                           .form = {1, 1, 0, HardEdge},
                           .detail = {0, 0, state.greyed, WholeTurn}});
    Commit(texture ? Kind::Picture : Kind::Plain, 3, texture);
}

void DrawList::Dimming(const Rect& rect, Color color, const Spotlight& first, const Spotlight& second)
{
    const auto hole = [](const Spotlight& spot) {
        // The size is the light's width; its height follows the mask's proportions.
        const bool open = spot.mask && spot.size > 0;
        // Stores the inverse of the light's size, ready to multiply a distance from the centre. A
        // mask of 200 by 100 at size 50 gives (0.02, 0.04), a light 50 wide and 25 high. Zero
        // stands for no light.
        return Vec4(spot.centre, open ? spot.mask->Size().x / spot.mask->Size() / spot.size : Vec2(0));
    };
    PutQuad(rect, WholeTexture, {.color = Paint(color), .form = hole(first), .detail = hole(second)});
    // Both masks are set in a fixed order, even when one is null. This is possible because
    // `Accepts` lets nothing else join a dimming batch.
    if (Batch* batch = Commit(Kind::Dimming))
        batch->textures = {first.mask, second.mask};
}

Vec4 DrawList::Paint(Color color) const
{
    const Vec4 tinted = (color * state.tint).ToVec4();
    // Greying comes after the tint, so a coloured tint turns grey as well.
    const Vec3 rgb = state.greyed ? Vec3(glm::dot(Vec3(tinted), Vec3(0.3f, 0.59f, 0.11f))) : Vec3(tinted);
    const float alpha = std::clamp(tinted.a, 0.f, 1.f);
    // The colour is multiplied by its alpha. In such a blend, an alpha of 0 leaves the background
    // in full and merely adds the colour, which is what `additive` needs.
    return {rgb * alpha, state.additive ? 0 : alpha};
}

Vec2 DrawList::ToCanvas(Vec2 local) const
{
    return state.transform * Vec3(local, 1);
}

Rect DrawList::BoundsOf(const Rect& local) const
{
    return BoundsUnder(state.transform, local);
}

float DrawList::PixelsPerLocalUnit() const
{
    // The root of the determinant is the mean scale: stretching by 2 and by 8 gives 4. The lower
    // limit keeps divisions by the result finite when something is scaled to nothing.
    return std::max(pixelsPerUnit * std::sqrt(std::abs(glm::determinant(glm::mat2(state.transform)))), 1e-3f);
}

bool DrawList::IsRotated() const
{
    // Looks at the tilt of the local x axis. A half turn leaves it level and so does not count, as
    // the edges stay upright.
    return std::abs(state.transform[0].y) > 1e-4f;
}

float DrawList::PixelArea(const Rect& bounds) const
{
    return bounds.Width() * bounds.Height() * pixelsPerUnit * pixelsPerUnit;
}

void DrawList::PutQuad(const Rect& rect, const Rect& uv, Vertex shared, Vec2 centre)
{
    // The corners run around the rectangle, as the triangle fan in `Commit` requires. `local`
    // stays in untransformed units, like the sizes in `form`.
    for (const Vec2 corner : {Vec2(0, 0), Vec2(1, 0), Vec2(1, 1), Vec2(0, 1)})
    {
        const Vec2 point = glm::mix(rect.min, rect.max, corner);
        shared.position = ToCanvas(point);
        shared.uv = glm::mix(uv.min, uv.max, corner);
        shared.local = point - centre;
        pending.push_back(shared);
    }
}

DrawList::Batch* DrawList::Commit(Kind kind, int cornersPerFace, const TexturePtr& texture, float faintRim)
{
    Rect bounds{Vec2(INFINITY), Vec2(-INFINITY)};
    for (const Vertex& corner : pending)
        Include(bounds, corner.position);
    if (pending.empty() || bounds.Intersection(state.clip).IsEmpty() || state.tint.a <= 0)
    {
        // Culled corners must go as well, or the next thing drawn would carry them along.
        pending.clear();
        return nullptr;
    }

    // The rim is still drawn but not recorded as covered, so later things may be ordered as if it
    // were not there.
    bounds = bounds.Grown(-faintRim).Intersection(state.clip);
    Batch& batch = BatchFor(kind, bounds, texture);
    batch.covered.push_back(bounds);
    batch.extent = {glm::min(batch.extent.min, bounds.min), glm::max(batch.extent.max, bounds.max)};
    batch.pixels += PixelArea(bounds);

    const auto first = static_cast<std::uint32_t>(batch.vertices.size());
    // Splits each face into a fan: a quad gives 0, 1, 2 and 0, 2, 3, a triangle only 0, 1, 2.
    // Indices count from the batch's existing vertices.
    for (std::uint32_t face = first; face < first + pending.size(); face += cornersPerFace)
        for (int corner = 2; corner < cornersPerFace; ++corner)
            batch.indices.insert(batch.indices.end(), {face, face + corner - 1, face + corner});
    for (Vertex& corner : pending)
    {
        corner.clip = state.clip;
        if (kind == Kind::Picture)
            corner.detail.x = static_cast<float>(SlotFor(batch, texture));
        batch.vertices.push_back(corner);
    }
    pending.clear();
    return &batch;
}

/// A thing may join any earlier batch, provided that nothing drawn after that batch lies under it. The earliest such
/// batch is best: it leaves the most room for what will lie on top.
DrawList::Batch& DrawList::BatchFor(Kind kind, const Rect& bounds, const TexturePtr& texture)
{
    Batch* earliest = nullptr;
    // Goes from the newest batch to the oldest and remembers the last match. The match is tested
    // before the overlap, because a thing may join a batch that it covers: its indices come after
    // those already there. Going further back would put it underneath.
    for (std::size_t index = batchCount; index-- > 0;)
    {
        Batch& batch = batches[index];
        if (batch.kind == kind && Accepts(batch, bounds, texture))
            earliest = &batch;
        if (Covers(batch, bounds))
            break;
    }
    if (earliest)
        return *earliest;

    // Batches left from earlier frames are used up before the list grows. Growing may move them
    // all, so no reference to a batch may be kept across this call.
    if (batchCount == batches.size())
        batches.emplace_back();
    batches[batchCount].kind = kind;
    return batches[batchCount++];
}

bool DrawList::Accepts(const Batch& batch, const Rect& bounds, const TexturePtr& texture) const
{
    if (batch.kind != Kind::Picture)
        return batch.kind != Kind::Dimming;
    // Counts the new texture only if the batch does not hold it yet.
    const std::size_t textures = batch.textures.size() + (std::ranges::count(batch.textures, texture) == 0);
    // A batch with a single texture has no limit. Otherwise pixels times textures counts: two
    // textures over 700,000 pixels make 1,400,000 samples and fit, while over 800,000 they do not.
    return textures == 1 ||
           (textures <= MaxTexturesPerBatch && (batch.pixels + PixelArea(bounds)) * textures <= SamplesPerBatch);
}
}
