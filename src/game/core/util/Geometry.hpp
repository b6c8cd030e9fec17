#pragma once

#include "engine/Api.hpp"

namespace Ferrowind
{
namespace MathUtil
{
inline Vec3 GetMiddlePoint(Vec3 startPosition, Vec3 endPosition)
{
    return (startPosition + endPosition) / 2.f;
}

/// The lengths of a widget's sides on the canvas, whatever its rotation.
Vec2 GetUISize(const Widget& widget);
}

/// A Catmull-Rom spline through two or more nodes; it is closed when the last node is the first.
namespace PathUtil
{
/// Twenty steps for each node, from the first to the last.
std::vector<Vec3> GetPath(const std::vector<Vec3>& nodes);

std::vector<Vec3> PathControlPointGenerator(const std::vector<Vec3>& path);
Vec3 Interp(const std::vector<Vec3>& controlPoints, float t);
}

namespace ScreenUtil
{
constexpr float CHARACTER_ROTATION_SPEED = 5;
constexpr float CHARACTER_ROTATION_MAX_SPEED = 15;

/// The degrees by which this frame's drag turns a character.
float CharacterRotation();

/// Whether the topmost widget under the finger has this name.
bool PointerOverUIName(std::string_view name);
}
}
