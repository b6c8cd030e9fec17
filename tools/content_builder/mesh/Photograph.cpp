/*
 * Draws a tableau of meshes into a bitmap on the CPU, with toon light, outlines and soft shadows
 * on the floor, and combines finished pictures. Rasteriser first projects the triangles into a
 * grid of samples finer than the picture, where the nearest one wins, and then shades the samples
 * and averages them into pixels. Colours are added up premultiplied by their alpha and stored
 * straight. Framing finds a camera that fits a tableau, to be passed to Photograph.
 */
#include "content_builder/mesh/Photograph.hpp"

#include "content_builder/mesh/Colour.hpp"
#include "content_builder/mesh/Shape.hpp"

namespace Ferrowind::Builder
{
namespace
{
// In metres. A triangle with a corner nearer than this is dropped whole, not clipped.
constexpr float NearestDepth = 0.05f;
constexpr glm::vec3 Up(0, 1, 0);
constexpr glm::vec3 OutlineColour(0.055f, 0.05f, 0.085f);
constexpr glm::vec3 FloorShadowColour(0.02f, 0.03f, 0.08f);

glm::vec4 Load(const std::uint8_t* pixel)
{
    return glm::vec4(pixel[0], pixel[1], pixel[2], pixel[3]) / 255.0f;
}

/// Stores a colour that has been multiplied by its alpha.
void StorePremultiplied(std::uint8_t* pixel, glm::vec4 colour)
{
    // Where alpha is zero there is no colour to recover, and dividing would fail, so the pixel
    // becomes transparent black.
    const glm::vec4 straight = colour.a > 0 ? glm::vec4(glm::vec3(colour) / colour.a, colour.a) : glm::vec4(0);
    for (int channel = 0; channel < 4; ++channel)
    {
        // Adding a half rounds here, as the value is never negative.
        // NOLINTNEXTLINE(bugprone-incorrect-roundings)
        pixel[channel] = static_cast<std::uint8_t>(std::clamp(straight[channel], 0.0f, 1.0f) * 255 + 0.5f);
    }
}

// In this form, empty samples add no colour of their own. Opaque red averaged with nothing is
// (0.5, 0, 0, 0.5), which is stored as full red at half alpha.
glm::vec4 Premultiplied(glm::vec4 colour)
{
    return {glm::vec3(colour) * colour.a, colour.a};
}

glm::vec3 Texel(const Bitmap& texture, glm::vec2 uv)
{
    const glm::ivec2 size(texture.width, texture.height);
    // Texel centres lie at halves, hence the 0.5. The added 1 keeps the place positive, so that
    // the remainder below is a valid index. With a width of 4, u = 0 gives 3.5: half the last
    // column and half the first, as the texture repeats.
    const glm::vec2 place = (glm::fract(uv) + 1.0f) * glm::vec2(size) - 0.5f;
    const glm::ivec2 first = glm::ivec2(place) % size;
    const glm::ivec2 second = (first + 1) % size;
    const glm::vec2 share = glm::fract(place);
    const auto row = [&](int y) {
        return glm::mix(Load(texture.Pixel(first.x, y)), Load(texture.Pixel(second.x, y)), share.x);
    };
    return glm::mix(row(first.y), row(second.y), share.y);
}

/// The light of the engine's toon shader on an sRGB colour. The normal is in the camera's space.
glm::vec3 Toon(glm::vec3 paint, glm::vec3 normal, bool hasRim)
{
    constexpr glm::vec3 CoolShadow(0.6f, 0.6f, 0.76f);
    constexpr glm::vec3 WarmShadow(0.74f, 0.6f, 0.62f);
    constexpr glm::vec3 RimLight(0.5f, 0.62f, 0.85f);
    // The light is fixed to the camera and comes from the upper left, in front of the subject.
    const float light = glm::dot(normal, glm::normalize(glm::vec3(-0.5f, 0.66f, 0.56f)));
    // Reddish paint gets the warm shadow: red 0.1 above blue goes 40% of the way, and 0.25 or more
    // goes all the way.
    const glm::vec3 shadow = glm::mix(CoolShadow, WarmShadow, std::clamp((paint.r - paint.b) * 4, 0.0f, 1.0f));
    // The narrow step between 0.1 and 0.26 makes the hard border between light and shade.
    glm::vec3 lit = paint * glm::mix(shadow * (1 + 0.14f * light), glm::vec3(0.93f + 0.08f * light),
                                     glm::smoothstep(0.1f, 0.26f, light));
    if (!hasRim)
    {
        return lit;
    }
    lit += (1.0f - lit) * 0.07f * glm::smoothstep(0.55f, 0.9f, light);
    // The first factor picks surfaces that turn away from the viewer, starting where normal.z
    // falls below 0.48. The second keeps the rim to the side facing right and up, across from the
    // main light.
    const float rim = glm::smoothstep(0.52f, 0.74f, 1 - normal.z) *
                      glm::smoothstep(0.1f, 0.6f, glm::dot(normal, glm::normalize(glm::vec3(0.85f, 0.4f, -0.35f))));
    return lit + (1.0f - lit) * RimLight * rim * 0.5f;
}

/// Finds what each sample of the picture sees, and then shades each sample once.
class Rasteriser
{
public:
    Rasteriser(const Tableau& tableau, const Shot& shot)
        : tableau(tableau),
          shot(shot),
          size(shot.size * shot.samples),
          view(glm::lookAt(shot.eye, shot.target, Up)),
          focal(static_cast<float>(size.y) / 2 / std::tan(glm::radians(shot.fieldOfView) / 2)),
          samples(std::size_t(size.x) * size.y)
    {
    }

    Bitmap Draw()
    {
        for (std::size_t index = 0; index < tableau.props.size(); ++index)
        {
            const Prop& prop = tableau.props[index];
            auto& colours = vertexColours.emplace_back();
            for (const Vertex& vertex : prop.mesh.vertices)
            {
                // Converted once for each vertex. Shade then blends the sRGB values, which are
                // what Toon expects.
                colours.push_back(ToSrgb(vertex.colour * prop.colour));
            }
            Cover(index, false);
            if (prop.outline > 0)
            {
                // The outline competes for the same samples as the bodies, so it shows where it
                // sticks out behind them.
                Cover(index, true);
            }
        }
        Bitmap picture(shot.size.x, shot.size.y);
        for (int y = 0; y < picture.height; ++y)
        {
            for (int x = 0; x < picture.width; ++x)
            {
                StorePremultiplied(picture.Pixel(x, y), PixelColour({x, y}));
            }
        }
        return picture;
    }

private:
    struct Sample
    {
        float nearness = 0; ///< One over the depth; 0 where nothing is.
        std::uint32_t firstIndex = 0;
        // Its width limits a tableau to 65536 props.
        std::uint16_t prop = 0;
        bool isOutline = false;
        glm::vec2 shares{0}; ///< Of the triangle's second and third corner.
    };

    /// An outline is the back of the mesh, swollen along its normals and set back so that shallow folds draw none.
    void Cover(std::size_t propIndex, bool asOutline)
    {
        const Prop& prop = tableau.props[propIndex];
        std::vector<glm::vec3> projected;
        for (const Vertex& vertex : prop.mesh.vertices)
        {
            glm::vec3 point = view * glm::vec4(vertex.position, 1);
            if (asOutline)
            {
                // The width of one picture pixel at this depth, in metres: at depth 2 with a focal
                // length of 800 and 4 samples it is 0.01. The line stays between 0.8 and 3 such
                // pixels wide.
                const float pixel = -point.z / focal * static_cast<float>(shot.samples);
                point += glm::mat3(view) * vertex.normal * std::clamp(prop.outline, 0.8f * pixel, 3 * pixel);
                // Moving straight away from the eye adds depth without shifting the point in the
                // picture.
                point += glm::normalize(point) * prop.outline * 1.5f;
            }
            // One over the depth, unlike the depth itself, changes evenly across the picture, so
            // Fill can interpolate it.
            const float nearness = -point.z > NearestDepth ? -1 / point.z : 0;
            // The picture's y runs downwards, hence the change of sign.
            projected.emplace_back(glm::vec2(size) / 2.0f + glm::vec2(point.x, -point.y) * focal * nearness, nearness);
        }
        const auto& indices = prop.mesh.indices;
        for (std::uint32_t first = 0; first < indices.size(); first += 3)
        {
            const Sample triangle{0, first, static_cast<std::uint16_t>(propIndex), asOutline};
            Fill(projected[indices[first]], projected[indices[first + 1]], projected[indices[first + 2]], triangle);
        }
    }

    void Fill(glm::vec3 a, glm::vec3 b, glm::vec3 c, Sample sample)
    {
        // Lets triangles reach a hair over their edges, so that rounding leaves no gaps between
        // neighbours.
        constexpr float Slack = 1e-4f;
        const auto cross = [](glm::vec2 u, glm::vec2 v) { return u.x * v.y - u.y * v.x; };
        const float area = cross(b - a, c - a);
        // With y downwards, triangles that face the eye have a negative area. Bodies keep these
        // and outlines keep the others. A nearness of zero marks a corner that is too near or
        // behind the eye.
        if (area == 0 || (area > 0) != sample.isOutline || a.z * b.z * c.z == 0)
        {
            return;
        }
        // A triangle beyond the right or bottom edge ends up with low above high, and the loops do
        // not run.
        const glm::ivec2 low = glm::max(glm::vec2(glm::min(a, glm::min(b, c))), 0.0f);
        const glm::ivec2 high = glm::min(glm::vec2(glm::max(a, glm::max(b, c))), glm::vec2(size - 1));
        for (int y = low.y; y <= high.y; ++y)
        {
            for (int x = low.x; x <= high.x; ++x)
            {
                const glm::vec2 offset = glm::vec2(x, y) + 0.5f - glm::vec2(a);
                // The weights of b and c, as parts of the area. Dividing by the signed area makes
                // them positive inside for either winding.
                const glm::vec2 shares = glm::vec2(cross(offset, c - a), cross(b - a, offset)) / area;
                sample.nearness = a.z + shares.x * (b.z - a.z) + shares.y * (c.z - a.z);
                Sample& seen = samples[std::size_t(y) * size.x + x];
                const bool inside = shares.x >= -Slack && shares.y >= -Slack && shares.x + shares.y <= 1 + Slack;
                if (inside && sample.nearness > seen.nearness)
                {
                    // Turns shares of the flat picture into shares of the triangle in space.
                    // Halfway between a at depth 3 and b at depth 1, the nearness is 2/3 and b's
                    // share is 0.5 * 1 / (2/3) = 0.75.
                    sample.shares = shares * glm::vec2(b.z, c.z) / sample.nearness;
                    seen = sample;
                }
            }
        }
    }

    /// From the eye through a place of the picture, in the camera's space, one unit deep.
    glm::vec3 RayThrough(glm::vec2 place) const
    {
        // Undoes the projection in Cover for a point one unit deep.
        const glm::vec2 centred = (place - glm::vec2(size) / 2.0f) / focal;
        return {centred.x, -centred.y, -1};
    }

    glm::vec4 PixelColour(glm::ivec2 pixel) const
    {
        constexpr float FloorThickness = 0.02f;
        const glm::ivec2 first = pixel * shot.samples;
        const glm::vec3 ray = RayThrough(glm::vec2(first) + static_cast<float>(shot.samples) / 2);
        // A vector times a matrix uses the transpose, which for a rotation is the inverse, so this
        // leads from the camera's space to the world.
        const glm::vec3 worldRay = ray * glm::mat3(view);
        // Worked out once, through the middle of the pixel, and shared by its samples.
        const glm::vec4 shadow = FloorShadow(worldRay);
        glm::vec4 sum(0);
        for (int index = 0; index < shot.samples * shot.samples; ++index)
        {
            const Sample& sample =
                samples[std::size_t(first.y + index / shot.samples) * size.x + first.x + index % shot.samples];
            if (sample.nearness == 0)
            {
                // Empty samples take the shadow alone, so the background is transparent wherever
                // no shadow falls.
                sum += shadow;
                continue;
            }
            const glm::vec4 colour(sample.isOutline ? OutlineColour : Shade(sample), 1);
            // The ray is one unit deep, so dividing by the nearness gives the height of what is
            // seen. From a height of 1.5, a slope of -0.5 at depth 3 gives 0, which is floor.
            // Props with an outline do not count as floor.
            const bool isFloor =
                tableau.props[sample.prop].outline == 0 && shot.eye.y + worldRay.y / sample.nearness < FloorThickness;
            sum += isFloor ? shadow + colour * (1 - shadow.a) : colour;
        }
        return sum / static_cast<float>(shot.samples * shot.samples);
    }

    glm::vec3 Shade(const Sample& sample) const
    {
        const Prop& prop = tableau.props[sample.prop];
        // The first corner gets what the other two leave.
        const glm::vec3 shares(1 - sample.shares.x - sample.shares.y, sample.shares);
        glm::vec3 normal(0);
        glm::vec3 albedo(0);
        glm::vec2 uv(0);
        for (int corner = 0; corner < 3; ++corner)
        {
            const std::uint32_t index = prop.mesh.indices[sample.firstIndex + corner];
            normal += prop.mesh.vertices[index].normal * shares[corner];
            uv += prop.mesh.vertices[index].uv * shares[corner];
            albedo += vertexColours[sample.prop][index] * shares[corner];
        }
        albedo *= prop.texture ? Texel(*prop.texture, uv) : glm::vec3(1);
        if (prop.unlit)
        {
            return albedo;
        }
        // Blending shortens normals, so they are normalised again. Props without an outline get no
        // rim.
        return Toon(albedo, glm::normalize(glm::mat3(view) * normal), prop.outline > 0);
    }

    glm::vec4 FloorShadow(glm::vec3 worldRay) const
    {
        constexpr float Darkest = 0.4f;
        constexpr float FadedAtHeight = 1.3f;
        if (worldRay.y >= 0)
        {
            return glm::vec4(0);
        }
        // Where the ray meets y = 0: from a height of 2 with a slope of -0.5, that is 4 times the
        // ray. Rays that do not fall have already returned.
        const glm::vec3 floor = shot.eye - worldRay * (shot.eye.y / worldRay.y);
        float light = 1;
        for (const ShadowCaster& caster : tableau.shadows)
        {
            const float height = std::clamp(caster.position.y / FadedAtHeight, 0.0f, 1.0f);
            const float distance = glm::length(glm::vec2(floor.x - caster.position.x, floor.z - caster.position.z));
            const float reach = caster.radius * (1.7f + height);
            // A caster on the floor takes away up to 0.4 of the light within 1.7 radii. As it
            // rises, its shadow widens and fades, and from 1.3 metres it is gone. The factors
            // multiply: two full shadows leave 0.6 * 0.6 = 0.36.
            light *= 1 - Darkest * (1 - height) * (1 - glm::smoothstep(0.0f, reach, distance));
        }
        return Premultiplied({FloorShadowColour, 1 - light});
    }

    const Tableau& tableau;
    const Shot& shot;
    glm::ivec2 size;
    glm::mat4 view;
    // In samples: how far from the middle a ray with a slope of 1 lands. With 90 degrees and 400
    // rows it is 200.
    float focal;
    std::vector<Sample> samples;
    std::vector<std::vector<glm::vec3>> vertexColours;
};
}

void Tableau::Append(Tableau other)
{
    std::ranges::move(other.props, std::back_inserter(props));
    std::ranges::move(other.shadows, std::back_inserter(shadows));
}

Bitmap Photograph(const Tableau& tableau, const Shot& shot)
{
    return Rasteriser(tableau, shot).Draw();
}

Shot Framing(const Tableau& tableau, float yaw, float pitch, glm::ivec2 size, float margin)
{
    Shot shot{.size = size};
    const glm::quat turn(glm::radians(glm::vec3(-pitch, yaw, 0)));
    // The margin is the share of the picture left free on each side, so it must stay below a half:
    // 0.1 uses the middle 80%.
    const float upSlope = std::tan(glm::radians(shot.fieldOfView) / 2) * (1 - 2 * margin);
    const glm::vec2 slopes(upSlope * static_cast<float>(size.x) / static_cast<float>(size.y), upSlope);

    // Push the four sides of the view inwards until each touches a vertex; the eye is where they meet.
    Bounds sides;
    for (const Prop& prop : tableau.props)
    {
        for (const Vertex& vertex : prop.mesh.vertices)
        {
            const glm::vec3 point = glm::inverse(turn) * vertex.position;
            // Slides each point along the slope of a side to depth 0, where the sides can be
            // compared whatever the points' depths.
            sides.low = glm::min(sides.low, glm::vec3(glm::vec2(point) - slopes * point.z, point.z));
            sides.high = glm::max(sides.high, glm::vec3(glm::vec2(point) + slopes * point.z, point.z));
        }
    }
    const float middleDepth = (sides.low.z + sides.high.z) / 2;
    // How far back the eye must be for the width and for the height; the greater one fits both.
    // Points at x = -1 and 1, both at depth 0, need 2 / (2 * 0.5) = 2 with a slope of 0.5.
    const glm::vec2 depths = glm::vec2(sides.high - sides.low) / (2.0f * slopes);
    const glm::vec2 centre = glm::vec2(sides.low + sides.high) / 2.0f;
    shot.eye = turn * glm::vec3(centre, std::max(depths.x, depths.y));
    // On the same axis as the eye, so the view keeps the chosen turn. The pitch must stay short of
    // straight up or down, where the camera's up direction is undefined.
    shot.target = turn * glm::vec3(centre, middleDepth);
    return shot;
}

void Overlay(Bitmap& below, const Bitmap& above, glm::ivec2 corner)
{
    // The corner may lie outside the picture. With x = -3, drawing starts at column 0 and reads
    // column 3 of the upper picture.
    const glm::ivec2 first = glm::max(corner, 0);
    const glm::ivec2 end = glm::min(corner + glm::ivec2(above.width, above.height), {below.width, below.height});
    for (int y = first.y; y < end.y; ++y)
    {
        for (int x = first.x; x < end.x; ++x)
        {
            const glm::vec4 top = Premultiplied(Load(above.Pixel(x - corner.x, y - corner.y)));
            StorePremultiplied(below.Pixel(x, y), top + Premultiplied(Load(below.Pixel(x, y))) * (1 - top.a));
        }
    }
}

Bitmap ContactSheet(const std::vector<Bitmap>& pictures, int columns)
{
    constexpr std::array<std::uint8_t, 4> Ground{0x4A, 0x5C, 0x88, 0xFF};
    // The first picture sets the cell for all, so they should be of one size. `at` throws if there
    // are none, and `columns` must be positive.
    const glm::ivec2 cell(pictures.at(0).width, pictures.at(0).height);
    const int count = static_cast<int>(pictures.size());
    // The number of rows is rounded up: 7 pictures in 3 columns take (7 + 2) / 3 = 3 rows.
    Bitmap sheet(cell.x * columns, cell.y * ((count + columns - 1) / columns));
    for (std::size_t index = 0; index < sheet.rgba.size(); ++index)
    {
        sheet.rgba[index] = Ground[index % Ground.size()];
    }
    for (int index = 0; index < count; ++index)
    {
        // Fills the rows from the left: with 3 columns, picture 4 goes to column 1 of row 1, both
        // counted from 0.
        Overlay(sheet, pictures[index], cell * glm::ivec2(index % columns, index / columns));
    }
    return sheet;
}
}
