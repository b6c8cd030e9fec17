#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace Ferrowind
{
using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// An upright rectangle; y is up, so `min` is the bottom left corner.
struct Rect
{
    Vec2 min{};
    Vec2 max{};

    static Rect Around(Vec2 centre, Vec2 size) { return {centre - size / 2.f, centre + size / 2.f}; }

    Vec2 Size() const { return max - min; }
    float Width() const { return max.x - min.x; }
    float Height() const { return max.y - min.y; }
    Vec2 Centre() const { return (min + max) / 2.f; }
    bool IsEmpty() const { return max.x <= min.x || max.y <= min.y; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    Rect Grown(float margin) const { return {min - margin, max + margin}; }
    Rect Intersection(const Rect& other) const { return {glm::max(min, other.min), glm::min(max, other.max)}; }
    /// The smallest rectangle around both.
    Rect Union(const Rect& other) const { return {glm::min(min, other.min), glm::max(max, other.max)}; }
    bool operator==(const Rect&) const = default;
};

/// An sRGB colour with straight alpha, each part from 0 to 1.
struct Color
{
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    static constexpr Color White() { return {}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Hex(std::uint32_t rgb)
    {
        return {(rgb >> 16 & 255) / 255.f, (rgb >> 8 & 255) / 255.f, (rgb & 255) / 255.f, 1};
    }

    /// Reads "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA".
    static std::optional<Color> Parse(std::string_view html);

    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    Vec4 ToVec4() const { return {r, g, b, a}; }
    bool operator==(const Color&) const = default;
};

/// The upright bounds of a rectangle's four corners under a transform of the plane.
inline Rect BoundsUnder(const glm::mat3& transform, const Rect& rect)
{
    const auto place = [&](Vec2 corner) { return Vec2(transform * Vec3(corner, 1)); };
    Rect bounds{place(rect.min), place(rect.min)};
    for (const Vec2 corner : {rect.max, Vec2(rect.min.x, rect.max.y), Vec2(rect.max.x, rect.min.y)})
    {
        const Vec2 placed = place(corner);
        bounds = {glm::min(bounds.min, placed), glm::max(bounds.max, placed)};
    }
    return bounds;
}

/// The value a fraction `t` of the way from `from` to `to`; `t` is not clamped.
template <class Value>
Value Lerp(const Value& from, const Value& to, float t)
{
    return from + (to - from) * t;
}
Color Lerp(const Color& from, const Color& to, float t);

/// The rotation that turns about z, then x, then y, by these degrees.
Quat FromEuler(Vec3 degrees);
/// The inverse of `FromEuler`, each angle from -180 to 180.
Vec3 ToEuler(Quat rotation);
/// The rotation that points +z along `forward`.
Quat LookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
}
