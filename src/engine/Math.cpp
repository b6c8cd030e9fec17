/*
 * Reads colours from text, blends them, and converts rotations to and from angles and directions.
 * FromEuler and ToEuler rely on the same order of turns, so a change to one needs the matching
 * change in the other.
 */
#include "engine/Math.hpp"

#include <charconv>

namespace Ferrowind
{
std::optional<Color> Color::Parse(std::string_view html)
{
    if (!html.starts_with('#'))
        return std::nullopt;
    html.remove_prefix(1);
    if (html.size() != 3 && html.size() != 4 && html.size() != 6 && html.size() != 8)
        return std::nullopt;

    const std::size_t width = html.size() <= 4 ? 1 : 2;
    // Starts at 1, so a colour without alpha digits is opaque.
    Vec4 parts(1);
    for (int part = 0; part * width < html.size(); ++part)
    {
        const char* first = html.data() + part * width;
        unsigned value = 0;
        if (std::from_chars(first, first + width, value, 16).ptr != first + width)
            return std::nullopt;
        // One digit is divided by 15 and two by 255, so "#F80" equals "#FF8800": 8 / 15 and 136 /
        // 255 are both 0.533.
        parts[part] = static_cast<float>(value) / (width == 1 ? 15.f : 255.f);
    }
    return Color{parts.r, parts.g, parts.b, parts.a};
}

Color Lerp(const Color& from, const Color& to, float t)
{
    const Vec4 mixed = Lerp(from.ToVec4(), to.ToVec4(), t);
    return {mixed.r, mixed.g, mixed.b, mixed.a};
}

Quat FromEuler(Vec3 degrees)
{
    const Vec3 angle = glm::radians(degrees);
    return glm::angleAxis(angle.y, Vec3(0, 1, 0)) * glm::angleAxis(angle.x, Vec3(1, 0, 0)) *
           glm::angleAxis(angle.z, Vec3(0, 0, 1));
}

Vec3 ToEuler(Quat rotation)
{
    const glm::mat3 axes = glm::mat3_cast(rotation);
    // Rounding can push the sine slightly past 1, for which asin gives NaN.
    const float pitch = std::asin(glm::clamp(-axes[2].y, -1.f, 1.f));
    // Looking straight up or down, yaw and roll are one turn; it is reported as yaw.
    if (std::abs(axes[2].y) > 0.999999f)
        return glm::degrees(Vec3(pitch, std::atan2(-axes[0].z, axes[0].x), 0));
    // The third column is (sin yaw * cos pitch, -sin pitch, cos yaw * cos pitch), so the cosine of
    // the pitch cancels out in atan2.
    return glm::degrees(Vec3(pitch, std::atan2(axes[2].x, axes[2].z), std::atan2(axes[0].y, axes[1].y)));
}

Quat LookRotation(Vec3 forward, Vec3 up)
{
    constexpr float tiny = 1e-6f;
    // A direction without length cannot be normalized; it gives the rotation that turns nothing,
    // with w written first.
    if (glm::length(forward) < tiny)
        return {1, 0, 0, 0};
    forward = glm::normalize(forward);
    const Vec3 side = glm::cross(up, forward);
    // When `forward` runs along `up` the cross product vanishes. With the default `up`, the x axis
    // is then still at right angles to `forward`.
    const Vec3 right = glm::length(side) < tiny ? Vec3(1, 0, 0) : glm::normalize(side);
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}
}
