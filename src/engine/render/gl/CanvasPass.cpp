/*
 * Draws each batch of a draw list with one call, using the shader variant that the batch's kind
 * selects. `Draw` sets the render state once; then for each batch `Prepare` binds the textures and
 * the program, the shared geometry is refilled and the triangles go out. Size, clip, form and
 * colours travel in the vertices rather than in uniforms, so differing shapes can share a batch.
 */
#include "engine/render/gl/CanvasPass.hpp"

#include "engine/text/GlyphAtlas.hpp"

#include <bit>

namespace Ferrowind
{
namespace
{
using Vertex = DrawList::Vertex;

// On a canvas 800 wide, x = 200 becomes 200 / 800 * 2 - 1 = -0.5. `toClip` holds the distances to
// the four clip edges, none of them negative inside. `sweepEnd` points to where a sweep ends,
// clockwise from straight up: 0.25 gives (1, 0).
constexpr const char* VertexShader = R"(
layout(location = 0) in vec2 inPosition;
layout(location = 1) in vec4 inUvAndLocal;
layout(location = 2) in vec4 inColor;
layout(location = 3) in vec4 inEdgeColor;
layout(location = 4) in vec4 inClip;
layout(location = 5) in vec4 inForm;
layout(location = 6) in vec4 inDetail;
uniform vec2 canvasSize;
out vec2 uv, local;
out vec4 color, edgeColor, toClip;
flat out vec4 form, detail;
flat out vec2 sweepEnd;

void main()
{
    uv = vec2(inUvAndLocal.x, 1.0 - inUvAndLocal.y);
#ifdef DIMMING
    local = inPosition;
#else
    local = inUvAndLocal.zw;
#endif
    color = inColor;
    edgeColor = inEdgeColor;
    toClip = vec4(inPosition - inClip.xy, inClip.zw - inPosition);
    form = inForm;
    detail = inDetail;
    float angle = abs(inDetail.w) * 6.2831853;
    sweepEnd = vec2(sin(angle), cos(angle));
    gl_Position = vec4(inPosition / canvasSize * 2.0 - 1.0, 0.0, 1.0);
})";

// `Box` is a signed distance, negative inside. `Inside` turns it into coverage and divides by
// `form.w`, which must exceed 0: with a softness of 2, distances of -1, 0 and 1 give 1, 0.5 and 0.
// A sweep of 0.25 keeps the quarter where x and y are positive; a negative one is mirrored, and
// one above 1 skips the cut, so no seam shows. `SAMPLE` is spelled out for each slot because GLSL
// ES 3.00 indexes sampler arrays only with constants.
constexpr const char* FragmentShader = R"(
in vec2 uv, local;
in vec4 color, edgeColor, toClip;
flat in vec4 form, detail;
flat in vec2 sweepEnd;
uniform sampler2D textures[TEXTURES];
out vec4 result;

// Shapes and pictures: form is half the size, the radius and the softness of the edge; detail.w is the sweep.
float Box(vec2 point, vec2 halfSize, float radius)
{
    vec2 corner = abs(point) - halfSize + radius;
    return length(max(corner, 0.0)) + min(max(corner.x, corner.y), 0.0) - radius;
}

float Inside(float away)
{
    float share = clamp(0.5 - away / form.w, 0.0, 1.0);
    return share * share * (3.0 - 2.0 * share);
}

// Adds the two straight sides of a part of a turn to a distance.
float Swept(float away)
{
    vec2 point = vec2(local.x * sign(detail.w), local.y);
    float pastEnd = point.x * sweepEnd.y - point.y * sweepEnd.x;
    float sides = abs(detail.w) < 0.5 ? max(-point.x, pastEnd) : min(-point.x, pastEnd);
    return detail.w > 1.0 ? away : max(away, sides);
}

#if defined(SHAPE)
// detail is the line's width, the lip's height and the gloss.
vec4 Paint()
{
    float away = Box(local, form.xy, form.z);
    vec4 paint = mix(edgeColor, color, Inside(away + detail.x));

    vec2 band = vec2(form.x - 4.0, form.y * 0.42);
    float gloss = Inside(Box(local - vec2(0.0, form.y - band.y - 4.0), band, clamp(form.z - 3.0, 0.0, band.y)));
    paint.rgb = mix(paint.rgb, paint.aaa, gloss * detail.z);

    float face = Inside(Box(local - vec2(0.0, detail.y), form.xy, form.z));
    paint.rgb *= detail.y > 0.0 ? mix(0.62, 1.0, face) : 1.0;
    return paint * Inside(Swept(away));
}

#elif defined(GLYPH)
// detail is the field's whole range and the outline's width, both in pixels.
vec4 Paint()
{
    float within = (texture(textures[0], uv).r - 0.502) * detail.x + 0.55;
    return mix(edgeColor, color, clamp(within, 0.0, 1.0)) * clamp(within + detail.y, 0.0, 1.0);
}

#elif defined(PICTURE)
// detail is the texture's slot, and whether to key out green and to grey.
#define SAMPLE(slot) (detail.x == float(slot) ? texture(textures[slot], uv, -0.4) : vec4(0.0))
vec4 Paint()
{
    vec4 texel = SAMPLE(0);
#if TEXTURES > 1
    texel += SAMPLE(1);
#endif
#if TEXTURES > 2
    texel += SAMPLE(2) + SAMPLE(3);
#endif
#if TEXTURES > 4
    texel += SAMPLE(4) + SAMPLE(5) + SAMPLE(6) + SAMPLE(7);
#endif
    // An edge pixel is part backdrop: taking exactly that much green away leaves no fringe. Green cloth is less pure.
    float excess = max(texel.g - max(texel.r, texel.b), 0.0);
    float backdrop = detail.y * excess * smoothstep(0.45, 0.65, excess / (texel.g + 0.001));
    texel.g -= backdrop;
    texel.a = max(texel.a - backdrop * 1.1, 0.0);
    texel.rgb = min(texel.rgb, texel.aaa);

    texel.rgb = mix(texel.rgb, vec3(dot(texel.rgb, vec3(0.3, 0.59, 0.11))), detail.z);
    return texel * color * Inside(Swept(Box(local, form.xy, form.z)));
}

#elif defined(DIMMING)
// form and detail are the two spotlights: the centre and one over the size, or 0 for one that is shut.
float Closed(sampler2D mask, vec4 spot)
{
    vec2 point = (local - spot.xy) * spot.zw * vec2(1.0, -1.0);
    return 1.0 - textureLod(mask, point + 0.5, 0.0).a * sign(spot.w) * step(max(abs(point.x), abs(point.y)), 0.5);
}

vec4 Paint()
{
    return color * Closed(textures[0], form) * Closed(textures[1], detail);
}

#else
vec4 Paint()
{
    return color;
}
#endif

void main()
{
    vec2 nearest = min(toClip.xy, toClip.zw);
    result = Paint() * step(0.0, min(nearest.x, nearest.y));
})";

/// In the order of `DrawList::Kind`.
constexpr const char* KindNames[] = {"PLAIN", "SHAPE", "GLYPH", "PICTURE", "DIMMING"};
}

// The order must match locations 0 to 6 in the vertex shader. The second attribute reads four
// floats from `uv` on, the last two being `local`.
CanvasPass::CanvasPass(Device& device)
    : device(device),
      geometry(Geometry::Create(sizeof(Vertex), {{2, GL_FLOAT, false, offsetof(Vertex, position)},
                                                 {4, GL_FLOAT, false, offsetof(Vertex, uv)},
                                                 {4, GL_FLOAT, false, offsetof(Vertex, color)},
                                                 {4, GL_FLOAT, false, offsetof(Vertex, edgeColor)},
                                                 {4, GL_FLOAT, false, offsetof(Vertex, clip)},
                                                 {4, GL_FLOAT, false, offsetof(Vertex, form)},
                                                 {4, GL_FLOAT, false, offsetof(Vertex, detail)}}))
{
}

void CanvasPass::Draw(const DrawList& list)
{
    // Without a depth test later batches cover earlier ones, so the list's order is the stacking
    // order.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);

    GlyphAtlas* atlas = nullptr;
    for (const DrawList::Batch& batch : list.Batches())
    {
        // A uniform belongs to its program and `Prepare` may switch programs, so the size is set
        // for each batch.
        glUniform2f(glGetUniformLocation(Prepare(batch), "canvasSize"), list.CanvasSize().x, list.CanvasSize().y);
        geometry.Fill(batch.vertices, batch.indices, GL_STREAM_DRAW);
        device.DrawTriangles(batch.indices.size());
        if (batch.kind == DrawList::Kind::Glyph)
            atlas = batch.atlas;
    }
    // By now no batch of this list still has to sample the atlas.
    if (atlas)
        atlas->MakeRoom();
}

GLuint CanvasPass::Prepare(const DrawList::Batch& batch)
{
    // Rounds up to 1, 2, 4 or 8, the steps of the shader's `#if` lines, which keeps the variants
    // few. Three textures give four units, the spare one white; none gives one, since a GLSL array
    // can't be empty. Eight is the most that the shader handles.
    const std::size_t units = std::bit_ceil(batch.textures.size());
    if (batch.kind == DrawList::Kind::Glyph)
        device.Bind(0, *batch.atlas);
    else
        for (std::size_t unit = 0; unit < units; ++unit)
            device.Bind(static_cast<int>(unit), unit < batch.textures.size() ? batch.textures[unit] : nullptr,
                        Device::Wrap::Clamp);
    // `PLAIN` has no branch of its own in the shader and falls to the last `#else`.
    return device.Use(VertexShader, FragmentShader,
                      fmt::format("#define {}\n#define TEXTURES {}\n", KindNames[static_cast<int>(batch.kind)], units));
}
}
