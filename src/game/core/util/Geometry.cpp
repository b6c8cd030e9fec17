/*
 * Measures widgets, draws a smooth curve through a list of points, and interprets the pointer and
 * the horizontal axis. For the curve, `GetPath` adds a helper point at each end of the nodes and
 * samples the Catmull-Rom spline in `Interp` at even steps.
 */
#include "game/core/util/Geometry.hpp"

namespace Ferrowind
{
Vec2 MathUtil::GetUISize(const Widget& widget)
{
    const auto corners = widget.WorldCorners();
    return {glm::distance(corners[0], corners[3]), glm::distance(corners[0], corners[1])};
}

std::vector<Vec3> PathUtil::GetPath(const std::vector<Vec3>& nodes)
{
    const std::vector<Vec3> controlPoints = PathControlPointGenerator(nodes);
    // Both ends are included: 3 nodes make 60 steps and 61 points.
    const int steps = 20 * static_cast<int>(nodes.size());
    std::vector<Vec3> points;
    for (int step = 0; step <= steps; ++step)
        points.push_back(Interp(controlPoints, static_cast<float>(step) / static_cast<float>(steps)));
    return points;
}

std::vector<Vec3> PathUtil::PathControlPointGenerator(const std::vector<Vec3>& path)
{
    // At least two nodes are needed; with fewer, `at` throws before the unchecked index below is
    // reached.
    const Vec3 second = path.at(1);
    const Vec3 lastButOne = path[path.size() - 2];
    const bool closed = glm::distance(path.front(), path.back()) < 1e-5f;

    // An open path is extended by mirroring: nodes at 0 and 1 put the helper at -1. A closed one
    // borrows the neighbour across the seam, so the curve passes the join smoothly.
    std::vector<Vec3> points{closed ? lastButOne : 2.f * path.front() - second};
    points.insert(points.end(), path.begin(), path.end());
    points.push_back(closed ? second : 2.f * path.back() - lastButOne);
    return points;
}

Vec3 PathUtil::Interp(const std::vector<Vec3>& controlPoints, float t)
{
    const int sections = static_cast<int>(controlPoints.size()) - 3;
    // Six control points make 3 sections, and t = 0.5 falls in section 1 with u = 0.5. At t = 1
    // the clamp holds section 2 with u = 1, where section 3 would read past the end.
    const int section = std::clamp(static_cast<int>(t * static_cast<float>(sections)), 0, sections - 1);
    const float u = t * static_cast<float>(sections) - static_cast<float>(section);
    const Vec3 a = controlPoints[section];
    const Vec3 b = controlPoints[section + 1];
    const Vec3 c = controlPoints[section + 2];
    const Vec3 d = controlPoints[section + 3];
    return 0.5f * (((-a + 3.f * b - 3.f * c + d) * u + (2.f * a - 5.f * b + 4.f * c - d)) * u * u + (c - a) * u) + b;
}

float ScreenUtil::CharacterRotation()
{
    return std::clamp(Input::HorizontalAxis() * -CHARACTER_ROTATION_SPEED, -CHARACTER_ROTATION_MAX_SPEED,
                      CHARACTER_ROTATION_MAX_SPEED);
}

bool ScreenUtil::PointerOverUIName(std::string_view name)
{
    const Ref<Widget> widget = Ui::Current().WidgetAt(Input::PointerPosition());
    return widget && widget->Name() == name;
}
}
