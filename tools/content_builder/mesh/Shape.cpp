#include "content_builder/mesh/Shape.hpp"

#include <algorithm>
#include <cmath>

namespace Ferrowind::Builder
{
namespace
{

constexpr float Far = 100;

float SmoothMin(float a, float b, float blend)
{
    const float overlap = blend - std::abs(a - b);
    return overlap <= 0 ? std::min(a, b) : std::min(a, b) - overlap * overlap / (4 * blend);
}

template <typename Vector>
float BoxDistance(Vector point, Vector halfSize, float rounding)
{
    const Vector beyond = glm::abs(point) - halfSize + rounding;
    float deepest = beyond[0];
    for (int axis = 1; axis < Vector::length(); ++axis)
    {
        deepest = std::max(deepest, beyond[axis]);
    }
    return glm::length(glm::max(beyond, 0.0f)) + std::min(deepest, 0.0f) - rounding;
}

float PolygonDistance(const std::vector<glm::vec2>& outline, glm::vec2 point)
{
    float nearestSquared = Far;
    bool inside = false;
    glm::vec2 from = outline.back();
    for (const glm::vec2 to : outline)
    {
        const glm::vec2 edge = to - from;
        const glm::vec2 offset = point - from;
        const glm::vec2 gap = offset - edge * std::clamp(glm::dot(offset, edge) / glm::dot(edge, edge), 0.0f, 1.0f);
        nearestSquared = std::min(nearestSquared, glm::dot(gap, gap));
        if ((from.y > point.y) != (to.y > point.y) && offset.x < edge.x * offset.y / edge.y)
        {
            inside = !inside;
        }
        from = to;
    }
    return inside ? -std::sqrt(nearestSquared) : std::sqrt(nearestSquared);
}

/// A smooth value in -1..1 that changes over about one unit and shows no plain period.
float Wobble(glm::vec3 point)
{
    return 0.5f * std::sin(2.1f * point.x + 1.3f * point.y + 1.7f * point.z + 1) +
           0.5f * std::sin(3.3f * point.z - 1.9f * point.y - 2.6f * point.x);
}

glm::vec3 Scatter(glm::ivec3 cell)
{
    std::uint32_t bits = cell.x * 73856093u ^ cell.y * 19349663u ^ cell.z * 83492791u;
    bits = (bits ^ bits >> 13) * 0x5bd1e995u;
    return glm::vec3(bits >> 8 & 255, bits >> 16 & 255, bits >> 24) / 255.0f;
}

float Apply(const Stroke& stroke, float clay, glm::vec3 point)
{
    // A shape whose box is too far off to matter is not evaluated: most of the speed comes from this.
    const float gap = stroke.shape.bounds.DistanceTo(point);
    switch (stroke.kind)
    {
    case Stroke::Kind::Add:
        return gap > 0 && gap > clay + stroke.blend ? clay : SmoothMin(clay, stroke.shape(point), stroke.blend);
    case Stroke::Kind::Carve:
        return gap > 0 && gap > stroke.blend - clay ? clay : -SmoothMin(-clay, stroke.shape(point), stroke.blend);
    case Stroke::Kind::Clip: return -SmoothMin(-clay, -stroke.shape(point), stroke.blend);
    case Stroke::Kind::Displace: return gap > 0 ? clay : clay + stroke.shape(point);
    }
    return clay;
}

}

void Bounds::Include(glm::vec3 point)
{
    low = glm::min(low, point);
    high = glm::max(high, point);
}

Bounds Bounds::Grown(float margin) const
{
    return {low - margin, high + margin};
}

float Bounds::DistanceTo(glm::vec3 point) const
{
    return glm::length(glm::max(glm::max(low - point, point - high), 0.0f));
}

Shape Shapes::Ellipsoid(glm::vec3 radii)
{
    const auto distance = [inverse = 1.0f / radii](glm::vec3 point) {
        const glm::vec3 unit = (glm::abs(point) + 1e-6f) * inverse;
        const float reach = glm::length(unit);
        return reach * (reach - 1) / glm::length(unit * inverse);
    };
    return {distance, {-radii, radii}};
}

Shape Shapes::Box(glm::vec3 halfSize, float rounding)
{
    return {[=](glm::vec3 point) { return BoxDistance(point, halfSize, rounding); }, {-halfSize, halfSize}};
}

Shape Shapes::Limb(const std::vector<Bead>& beads)
{
    struct Segment
    {
        Bead start;
        glm::vec3 direction;
        float length;
        float taper;
    };
    std::vector<Segment> segments;
    Bounds bounds;
    for (std::size_t index = 0; index < beads.size(); ++index)
    {
        bounds.Include(beads[index].centre - beads[index].radius);
        bounds.Include(beads[index].centre + beads[index].radius);
        if (index > 0)
        {
            const Bead& start = beads[index - 1];
            const glm::vec3 run = beads[index].centre - start.centre;
            const float length = std::max(glm::length(run), 1e-6f);
            segments.push_back({start, run / length, length, (beads[index].radius - start.radius) / length});
        }
    }
    const auto distance = [segments](glm::vec3 point) {
        float nearest = Far;
        for (const Segment& segment : segments)
        {
            const glm::vec3 offset = point - segment.start.centre;
            const float along = glm::dot(offset, segment.direction);
            // On a cone the nearest ball lies a little towards the thick end.
            const float aside = glm::length(offset - segment.direction * along);
            const float at = std::clamp(along + aside * segment.taper, 0.0f, segment.length);
            const float radius = segment.start.radius + segment.taper * at;
            nearest = std::min(nearest, glm::length(offset - segment.direction * at) - radius);
        }
        return nearest;
    };
    return {distance, bounds};
}

Shape Shapes::Ring(glm::vec2 radii, glm::vec2 section)
{
    const auto distance = [=](glm::vec3 point) {
        const glm::vec2 flat = glm::abs(glm::vec2(point.x, point.z)) + 1e-6f;
        const float outwards = glm::length(flat) * (1 - 1 / glm::length(flat / radii));
        return BoxDistance(glm::vec2(outwards, point.y), section, std::min(section.x, section.y));
    };
    const glm::vec3 corner(radii.x + section.x, section.y, radii.y + section.x);
    return {distance, {-corner, corner}};
}

Shape Shapes::Prism(std::vector<glm::vec2> outline, float halfDepth)
{
    Bounds bounds;
    for (const glm::vec2 corner : outline)
    {
        bounds.Include({corner, -halfDepth});
        bounds.Include({corner, halfDepth});
    }
    const auto distance = [outline = std::move(outline), halfDepth](glm::vec3 point) {
        return std::max(PolygonDistance(outline, point), std::abs(point.z) - halfDepth);
    };
    return {distance, bounds};
}

Shape Shapes::Waves(const Ripples& ripples)
{
    const auto distance = [ripples](glm::vec3 point) {
        constexpr float WanderSize = 0.11f;
        const float fade = 1 - glm::smoothstep(0.4f, 1.0f, glm::length(point / ripples.reach));
        if (fade <= 0)
        {
            return 0.0f;
        }
        float phase = ripples.wander * Wobble(point / WanderSize) * glm::two_pi<float>();
        phase += ripples.spokes > 0 ? std::atan2(point.x, point.z) * ripples.spokes : 0;
        phase += ripples.spacing > 0 ? point.y / ripples.spacing * glm::two_pi<float>() : 0;
        // Only ridges: cloth never sinks towards the body under it.
        return -ripples.depth * fade * (0.5f + 0.5f * std::cos(phase));
    };
    return {distance, {-ripples.reach, ripples.reach}};
}

Shape Shapes::Lumps(float size, float depth)
{
    const auto distance = [=](glm::vec3 point) {
        const glm::vec3 scaled = point / size;
        const glm::ivec3 home(glm::floor(scaled - 0.5f));
        float nearestSquared = 1;
        for (int corner = 0; corner < 8; ++corner)
        {
            const glm::ivec3 cell = home + glm::ivec3(corner & 1, corner >> 1 & 1, corner >> 2);
            const glm::vec3 gap = glm::vec3(cell) + 0.25f + 0.5f * Scatter(cell) - scaled;
            nearestSquared = std::min(nearestSquared, glm::dot(gap, gap));
        }
        return depth * (2 * nearestSquared - 1);
    };
    return {distance, Bounds{glm::vec3(-Far), glm::vec3(Far)}};
}

Shape Shapes::Sculpted(std::vector<Stroke> strokes)
{
    constexpr float DeepestDisplacement = 1.5f * Centimetre;
    Bounds bounds;
    bool displaced = false;
    for (const Stroke& stroke : strokes)
    {
        if (stroke.kind == Stroke::Kind::Add)
        {
            const Bounds grown = stroke.shape.bounds.Grown(stroke.blend / 4);
            bounds.Include(grown.low);
            bounds.Include(grown.high);
        }
        displaced |= stroke.kind == Stroke::Kind::Displace;
    }
    const auto distance = [strokes = std::move(strokes)](glm::vec3 point) {
        float clay = Far;
        for (const Stroke& stroke : strokes)
        {
            clay = Apply(stroke, clay, point);
        }
        return clay;
    };
    return {distance, bounds.Grown(displaced ? DeepestDisplacement : 0)};
}

Shape Shapes::Placed(Shape shape, const glm::mat4& transform)
{
    Bounds bounds;
    for (int corner = 0; corner < 8; ++corner)
    {
        const glm::bvec3 isHigh(corner & 1, corner & 2, corner & 4);
        bounds.Include(transform * glm::vec4(glm::mix(shape.bounds.low, shape.bounds.high, isHigh), 1));
    }
    const float scale = std::min({glm::length(transform[0]), glm::length(transform[1]), glm::length(transform[2])});
    const glm::mat4x3 inverse(glm::inverse(transform));
    const auto distance = [inner = std::move(shape.distance), inverse, scale](glm::vec3 point) {
        return inner(inverse * glm::vec4(point, 1)) * scale;
    };
    return {distance, bounds};
}

Shape Shapes::Grown(Shape shape, float margin)
{
    return {[inner = std::move(shape.distance), margin](glm::vec3 point) { return inner(point) - margin; },
            shape.bounds.Grown(std::max(margin, 0.0f))};
}

Shape Shapes::Hollowed(Shape shape, float thickness)
{
    const auto distance = [inner = std::move(shape.distance), thickness](glm::vec3 point) {
        return std::abs(inner(point)) - thickness / 2;
    };
    return {distance, shape.bounds.Grown(thickness / 2)};
}

glm::vec3 NormalAt(const Field& field, glm::vec3 point, float step)
{
    glm::vec3 slope(0, 1e-12f, 0);
    for (int axis = 0; axis < 3; ++axis)
    {
        glm::vec3 offset(0);
        offset[axis] = step;
        slope[axis] += field(point + offset) - field(point - offset);
    }
    return glm::normalize(slope);
}

glm::vec3 SurfaceFrom(const Field& field, glm::vec3 inside, glm::vec3 direction)
{
    constexpr int MostSteps = 200;
    constexpr float Precision = 1e-4f;
    const glm::vec3 heading = glm::normalize(direction);
    glm::vec3 point = inside;
    for (int step = 0; step < MostSteps; ++step)
    {
        const float distance = field(point);
        if (std::abs(distance) < Precision)
        {
            break;
        }
        point -= heading * distance * 0.7f;
    }
    return point;
}

}
