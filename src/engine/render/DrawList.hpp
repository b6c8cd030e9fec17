#pragma once

#include "engine/Math.hpp"
#include "engine/render/Texture.hpp"

#include <cmath>
#include <optional>
#include <span>
#include <vector>

namespace Ferrowind
{

class GlyphAtlas;
class TextLayout;

/// A rounded rectangle. A radius of half the shorter side or more makes a pill or a disc.
struct ShapePaint
{
    Color fill{1, 1, 1, 1};
    std::optional<Color> fillBottom; ///< Makes the fill a vertical gradient.
    float radius = 0;
    Color line{0, 0, 0, 0};
    float lineWidth = 0;      ///< Lies inside the rectangle.
    Color shadow{0, 0, 0, 0}; ///< A bright one with no offset is a glow.
    float shadowBlur = 0;
    Vec2 shadowOffset{0, 0};
    float lip = 0;   ///< Height of a darker edge along the bottom, inside the rectangle.
    float gloss = 0; ///< Opacity of a light band over the upper part; about 0.15 suits a button.
};

/// From which side a partly filled picture grows. The radial ones start at the top.
enum class FillMode
{
    None,
    FromLeft,
    FromRight,
    FromBottom,
    FromTop,
    Clockwise,
    CounterClockwise,
};

struct ImagePaint
{
    Color tint{1, 1, 1, 1};
    Rect uv{{0, 0}, {1, 1}}; ///< The part of the texture to show, in fractions from its bottom left.
    float radius = 0;
    FillMode fillMode = FillMode::None;
    float fillAmount = 1;
    bool chromaKey = false; ///< Pure green becomes transparent.
    bool greyed = false;
};

struct TextPaint
{
    Color color{1, 1, 1, 1}; ///< A <color> tag replaces its hue and multiplies its alpha.
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0; ///< At most an eighth of the text's size.
    Color shadow{0, 0, 0, 0};
    Vec2 shadowOffset{0, -2};
};

struct ColoredVertex
{
    Vec2 position{0, 0};
    Color color{1, 1, 1, 1};
    Vec2 uv{0, 0};
};

/// A hole in a dimming layer: a square of side `size`, open as far as the mask is opaque. No mask, no hole.
struct Spotlight
{
    TexturePtr mask;
    Vec2 centre{0, 0}; ///< In canvas units, whatever the current transform.
    float size = 0;
};

/// The recording of one frame of 2D drawing, in canvas units with y up, back to front. It knows no graphics device:
/// it sorts what it is given into as few batches as keep overlapping things in order, and the renderer draws those.
class DrawList
{
public:
    /// What applies to everything recorded from now on. Copy it, change it and put it back to nest.
    struct State
    {
        glm::mat3 transform{1};          ///< From local to canvas units; may mirror and rotate.
        Color tint{1, 1, 1, 1};          ///< Multiplies every colour; its alpha is the opacity.
        bool greyed = false;             ///< Takes the colour out of everything, for what is disabled or locked.
        bool additive = false;           ///< Adds light to what is behind, in place of covering it.
        Rect clip{{0, 0}, {1920, 1080}}; ///< In canvas units; `Begin` makes it the whole canvas.
    };
    State state;

    /// Empties the list for a new frame. Glyphs are chosen to suit `pixelsPerUnit`.
    void Begin(Vec2 canvasSize, float pixelsPerUnit);

    /// Narrows the clip to the canvas-aligned bounds of a local rectangle.
    void ClipTo(const Rect& rect);

    /// Whether any of a local rectangle is inside the clip.
    bool IsVisible(const Rect& rect) const;

    void Shape(const Rect& rect, const ShapePaint& paint);

    /// The part `fraction` of a ring inside `rect`, clockwise from the top. A thickness of 0 makes a pie.
    void Ring(const Rect& rect, Color color, float thickness, float fraction = 1);

    /// A null texture draws as plain white.
    void Image(const Rect& rect, const TexturePtr& texture, const ImagePaint& paint = {});

    /// Places the text in `box` by its style's alignments.
    void Text(const Rect& box, const TextLayout& layout, const TextPaint& paint = {});
    /// Draws nothing, but has the glyphs of a text that will soon be drawn made ahead, at the present scale.
    void Anticipate(const TextLayout& layout);

    /// Every three vertices are a triangle.
    void Triangles(std::span<const ColoredVertex> corners, const TexturePtr& texture = nullptr);

    /// Fills `rect` with `color`, except where the spotlights open it.
    void Dimming(const Rect& rect, Color color, const Spotlight& first, const Spotlight& second = {});

    /// Each kind has a small shader of its own, because a software rasteriser pays for every branch of a large one.
    enum class Kind
    {
        Plain,
        Shape,
        Glyph,
        Picture,
        Dimming,
    };

    struct Vertex
    {
        Vec2 position;
        Vec2 uv;
        Vec2 local; ///< From the middle of the shape, before the transform.
        Vec4 color; ///< Premultiplied, as is `edgeColor`.
        Vec4 edgeColor;
        Rect clip;
        Vec4 form; ///< The meaning of these two depends on the kind: see its shader.
        Vec4 detail;
    };

    /// What one draw call draws.
    struct Batch
    {
        Kind kind = Kind::Plain;
        std::vector<Vertex> vertices;
        std::vector<std::uint32_t> indices;
        std::vector<TexturePtr> textures;
        GlyphAtlas* atlas = nullptr;
        std::vector<Rect> covered;                    ///< The bounds of each thing in it.
        Rect extent{Vec2(INFINITY), Vec2(-INFINITY)}; ///< Around all of `covered`.
        float pixels = 0;
    };

    static constexpr std::size_t MaxTexturesPerBatch = 8;

    std::span<const Batch> Batches() const { return {batches.data(), batchCount}; }
    Vec2 CanvasSize() const { return canvasSize; }

private:
    Vec4 Paint(Color color) const;
    Vec2 ToCanvas(Vec2 local) const;
    Rect BoundsOf(const Rect& local) const;
    float PixelsPerLocalUnit() const;
    bool IsRotated() const;

    void PutQuad(const Rect& rect, const Rect& uv, Vertex shared, Vec2 centre = {});
    void PutGlyphs(Vec2 origin, const TextLayout& layout, const TextPaint& paint, bool asShadow);
    void Shadow(const Rect& rect, const ShapePaint& paint);

    Batch* Commit(Kind kind, int cornersPerFace = 4, const TexturePtr& texture = nullptr, float faintRim = 0);
    Batch& BatchFor(Kind kind, const Rect& bounds, const TexturePtr& texture);
    bool Accepts(const Batch& batch, const Rect& bounds, const TexturePtr& texture) const;
    float PixelArea(const Rect& bounds) const;

    Vec2 canvasSize{1920, 1080};
    float pixelsPerUnit = 1;
    std::vector<Batch> batches; ///< Only the first `batchCount` are in use; the rest keep their memory.
    std::size_t batchCount = 0;
    std::vector<Vertex> pending; ///< The corners of the thing being recorded, until `Commit` finds them a batch.
};

}
