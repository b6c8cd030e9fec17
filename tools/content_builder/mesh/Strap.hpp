#pragma once

#include "content_builder/mesh/Mesh.hpp"

namespace Ferrowind::Builder
{

/// A place on a strap's path, and the way that its broad face looks there.
struct StrapPoint
{
    glm::vec3 position{0};
    glm::vec3 facing{0, 0, 1};
    float breadth = 1; ///< How wide the strap is there, as a share of its style's width.
};

/// The section of a strap and the rectangle of the texture that it shows: u runs along it, v across.
struct StrapStyle
{
    float width = 0;
    float thickness = 0;
    glm::vec2 uvStart{0};
    glm::vec2 uvEnd{1};
    bool bevelled = true; ///< Six corners to the section instead of four.
};

/// How light a bevelled strap is at the corners of its two edges, where it is lit 1 on its face.
constexpr float StrapEdgeShade = 0.8f;

/// A flat band of cloth along a path, closed at both ends: a belt, a lapel.
Mesh Strap(const std::vector<StrapPoint>& path, const StrapStyle& style);

/// So many evenly numbered points of a smooth curve through the given ones.
template <typename Point>
std::vector<Point> SmoothCurve(const std::vector<Point>& through, int count)
{
    const int last = static_cast<int>(through.size()) - 1;
    std::vector<Point> curve;
    for (int index = 0; index < count; ++index)
    {
        const float along = static_cast<float>(index * last) / static_cast<float>(count - 1);
        const int span = std::min(static_cast<int>(along), last - 1);
        const float t = along - static_cast<float>(span);
        const Point from = through[span];
        const Point to = through[span + 1];
        const Point leaving = span > 0 ? (to - through[span - 1]) / 2.0f : to - from;
        const Point arriving = span + 1 < last ? (through[span + 2] - from) / 2.0f : to - from;
        curve.push_back(glm::mix(from, to, t * t * (3 - 2 * t)) + t * (1 - t) * ((1 - t) * leaving - t * arriving));
    }
    return curve;
}

}
