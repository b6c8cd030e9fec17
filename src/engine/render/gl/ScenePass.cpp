/*
 * Sorts a view's items into solid and transparent ones and draws them in that order. `DrawSurface`
 * and `DrawOutline` both go through `Prepare`, which picks the program, sets the matrices and the
 * winding and binds the mesh; they then add their own uniforms and culling. In view space z grows
 * away from the camera, and the sorting, the lights and the outlines all depend on that.
 */
#include "engine/render/gl/ScenePass.hpp"

#include <glm/gtc/type_ptr.hpp>

namespace Ferrowind
{
namespace
{
// Multiplying with the vector on the left undoes the transposition of `toView`. In the outline,
// `pixel` is the size of one pixel in view space at the vertex's depth: with w = 8, a pixel term
// of 2 / 800 and a projection scale of 2 it is 0.01, so a width of 0.05 is cut to 0.03 and one of
// 0.002 raised to 0.01. `abs` is there for upside-down projections. The set-back follows the line
// of sight in perspective and plain z otherwise.
constexpr const char* VertexShader = R"(
layout(location = 0) in vec3 inPosition;
layout(location = 1) in vec3 inNormal;
layout(location = 2) in vec3 inHullNormal;
layout(location = 3) in vec2 inUv;
layout(location = 4) in vec4 inColor;
layout(location = 5) in vec4 inJoints;
layout(location = 6) in vec4 inWeights;
uniform mat3x4 toView[JOINTS]; // Transposed, to save a quarter of the uniforms.
uniform mat4 projection;
uniform vec4 tint, tilingAndOffset;
uniform vec2 outlineAndPixel;
out vec3 normal;
out vec2 uv;
out vec4 color;

void main()
{
#if JOINTS > 1
    ivec4 joints = ivec4(inJoints);
    mat3x4 place = toView[joints.x] * inWeights.x + toView[joints.y] * inWeights.y
                 + toView[joints.z] * inWeights.z + toView[joints.w] * inWeights.w;
#else
    mat3x4 place = toView[0];
#endif
    vec3 position = vec4(inPosition, 1.0) * place;

#ifdef OUTLINE
    // The hull is kept between one and a few pixels thick, and set back so that shallow folds draw no lines.
    float pixel = (projection * vec4(position, 1.0)).w * outlineAndPixel.y / abs(projection[1][1]);
    position += normalize(vec4(inHullNormal, 0.0) * place) * clamp(outlineAndPixel.x, pixel, pixel * 3.0);
    position += (projection[3][3] > 0.5 ? vec3(0.0, 0.0, 1.0) : normalize(position)) * outlineAndPixel.x * 1.5;
#else
    normal = vec4(inNormal, 0.0) * place;
    uv = inUv * tilingAndOffset.xy + tilingAndOffset.zw;
    uv.y = 1.0 - uv.y;
    color = inColor * tint;
#endif
    gl_Position = projection * vec4(position, 1.0);
})";

constexpr const char* OutlineShader = R"(
out vec4 result;

void main()
{
    result = vec4(0.055, 0.05, 0.085, 1.0);
})";

// Texels come premultiplied. A cut-out surface is drawn solid, so its paint is divided by the
// alpha again, after the discard has ruled out zero. A transparent result stays premultiplied, and
// a cover of 0 clears its alpha, so the blend adds it to what lies behind. In `Toon` a normal with
// z = -1 faces the camera, so the rim starts where z exceeds -0.48, towards the silhouette.
constexpr const char* SurfaceShader = R"(
in vec3 normal;
in vec2 uv;
in vec4 color;
uniform sampler2D textures[1];
uniform vec2 rimAndCover;
out vec4 result;

// The light stands beside the camera, so that fighters read well from every way point.
const vec3 ToLight = normalize(vec3(-0.5, 0.66, -0.56));
const vec3 ToRimLight = normalize(vec3(0.85, 0.4, 0.35));
const vec3 CoolShadow = vec3(0.6, 0.6, 0.76);
const vec3 WarmShadow = vec3(0.74, 0.6, 0.62);
const vec3 RimLight = vec3(0.5, 0.62, 0.85);

vec3 Toon(vec3 paint)
{
    vec3 facing = normalize(gl_FrontFacing ? normal : -normal);
    float light = dot(facing, ToLight);

    // A blue shadow would turn skin grey.
    vec3 shadow = mix(CoolShadow, WarmShadow, clamp((paint.r - paint.b) * 4.0, 0.0, 1.0));
    vec3 lit = paint * mix(shadow * (1.0 + 0.14 * light), vec3(0.93 + 0.08 * light), smoothstep(0.1, 0.26, light));

    // Keeps the form of black hair and black cloth.
    lit += (1.0 - lit) * 0.07 * smoothstep(0.55, 0.9, light) * rimAndCover.x;

    float rim = smoothstep(0.52, 0.74, 1.0 + facing.z) * smoothstep(0.1, 0.6, dot(facing, ToRimLight));
    return lit + (1.0 - lit) * RimLight * rim * rimAndCover.x * 0.5;
}

void main()
{
#if defined(GLYPHS)
    float within = texture(textures[0], uv).r - 0.502;
    vec4 texel = vec4(clamp(within / (fwidth(within) + 0.0001) + 0.5, 0.0, 1.0));
#elif defined(SOFT_DISC)
    vec4 texel = vec4(1.0 - smoothstep(0.0, 0.5, length(uv - 0.5)));
#elif defined(TEXTURED)
    vec4 texel = texture(textures[0], uv, -0.4);
#else
    vec4 texel = vec4(1.0);
#endif
    vec3 paint = texel.rgb * color.rgb;
#ifdef CUT_OUT
    if (texel.a * color.a < 0.5)
        discard;
    paint /= texel.a;
#endif
#ifdef TOON
    paint = Toon(paint);
#endif
#ifdef TRANSPARENT
    result = vec4(paint, texel.a * rimAndCover.y) * color.a;
#else
    result = vec4(paint, 1.0);
#endif
})";

/// The outline's limits are in pixels of a picture of this height; a taller picture scales them up.
constexpr int OutlineReferenceHeight = 800;

// The joined definitions are part of the program's key, so an unwanted one must add nothing.
std::string Define(const char* name, bool wanted)
{
    return wanted ? fmt::format("#define {}\n", name) : "";
}
}

// Keeps references only, so the device and the view must outlive the pass.
ScenePass::ScenePass(Device& device, const View& view, glm::ivec2 size, bool upsideDown)
    : device(device), view(view), size(size), upsideDown(upsideDown)
{
}

void ScenePass::Draw()
{
    std::vector<const View::Item*> solid;
    std::vector<const View::Item*> transparent;
    for (const View::Item& item : view.items)
        (item.material.transparent ? transparent : solid).push_back(&item);

    // Fighters first: the scenery behind them then fails the depth test unshaded.
    std::ranges::stable_partition(solid, [](const View::Item* item) { return item->material.outline > 0; });
    // False sorts before true, so floor items lead; the rest go from far to near. A floor item at
    // depth 5 and others at 3 and 12 are drawn as floor, 12, 3.
    std::ranges::stable_sort(transparent, {},
                             [this](const View::Item* item) { return std::pair(!item->onFloor, -DepthOf(*item)); });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    for (const View::Item* item : solid)
    {
        DrawSurface(*item);
        if (item->material.outline > 0)
            DrawOutline(*item);
    }

    glEnable(GL_BLEND);
    // Transparent items are still hidden by solid ones but don't write depth, so they can't hide
    // each other.
    glDepthMask(GL_FALSE);
    for (const View::Item* item : transparent)
        DrawSurface(*item);
    // Clearing the depth buffer obeys this mask too, so it can't stay off.
    glDepthMask(GL_TRUE);
}

float ScenePass::DepthOf(const View::Item& item) const
{
    // Column 3 is the item's origin, so a large item is sorted by that point alone.
    return (view.worldToView * item.world[3]).z;
}

GLuint ScenePass::Prepare(const View::Item& item, const char* fragmentShader, std::string definitions)
{
    // Jointed items share one variant sized for the most joints, however few they have.
    definitions += fmt::format("#define JOINTS {}\n", item.joints.empty() ? 1 : Mesh::MaxJoints);
    const GLuint program = device.Use(VertexShader, fragmentShader, definitions);

    std::vector<glm::mat3x4> toView;
    // A rigid item counts as having one joint, its world matrix. Narrowing the transposed matrix
    // to `mat3x4` drops only the last row of the original, which is (0, 0, 0, 1) for an affine
    // matrix.
    for (const Mat4& toWorld : item.joints.empty() ? std::span(&item.world, 1) : std::span(item.joints))
        toView.emplace_back(glm::transpose(view.worldToView * toWorld));
    glUniformMatrix3x4fv(glGetUniformLocation(program, "toView"), static_cast<GLsizei>(toView.size()), false,
                         glm::value_ptr(toView.front()));

    const Mat4 projection = glm::scale(Mat4(1), {1, upsideDown ? -1 : 1, 1}) * view.projection;
    glUniformMatrix4fv(glGetUniformLocation(program, "projection"), 1, false, glm::value_ptr(projection));

    // Mirroring and drawing upside down each reverse the winding, and together they cancel out.
    // Neither or both give `GL_CW`, just one gives `GL_CCW`. The first joint decides for the whole
    // mesh.
    const bool mirrored = glm::determinant(glm::mat3(toView.front())) < 0;
    glFrontFace(mirrored == upsideDown ? GL_CW : GL_CCW);
    device.Bind(*item.mesh);
    return program;
}

void ScenePass::DrawSurface(const View::Item& item)
{
    const Material& material = item.material;
    const GLuint program =
        Prepare(item, SurfaceShader,
                Define("GLYPHS", item.glyphs) + Define("TEXTURED", material.texture != nullptr) +
                    Define("TOON", material.shading == Shading::Toon) + Define("CUT_OUT", material.cutOut) +
                    Define("TRANSPARENT", material.transparent) + Define("SOFT_DISC", item.softDisc));
    // A solid item's colour loses its alpha, which would otherwise shift the cut-out threshold.
    const Color tint = material.transparent ? material.color : material.color.WithAlpha(1);
    glUniform4f(glGetUniformLocation(program, "tint"), tint.r, tint.g, tint.b, tint.a);
    glUniform4f(glGetUniformLocation(program, "tilingAndOffset"), material.tiling.x, material.tiling.y,
                material.offset.x, material.offset.y);
    glUniform2f(glGetUniformLocation(program, "rimAndCover"), material.rim, material.additive ? 0 : 1);

    if (item.glyphs)
        device.Bind(0, *item.glyphs);
    else
        device.Bind(0, material.texture, Device::Wrap::Repeat);
    (material.doubleSided ? glDisable : glEnable)(GL_CULL_FACE);
    // Set each time, because an outline drawn before leaves `GL_FRONT`.
    glCullFace(GL_BACK);
    device.DrawTriangles(item.mesh->indices.size());
}

/// The inside of a slightly larger copy shows around the edges.
void ScenePass::DrawOutline(const View::Item& item)
{
    const GLuint program = Prepare(item, OutlineShader, Define("OUTLINE", true));
    // A pixel spans 2 / height in clip space. At a height of 1600 the cap of 800 makes the unit
    // two real pixels; at 400 it stays one.
    glUniform2f(glGetUniformLocation(program, "outlineAndPixel"), item.material.outline,
                2.f / static_cast<float>(std::min(size.y, OutlineReferenceHeight)));
    // A double-sided surface has just turned culling off.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    device.DrawTriangles(item.mesh->indices.size());
}
}
