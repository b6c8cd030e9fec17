#include "content_builder/moves/Contact.hpp"

namespace Ferrowind::Builder
{
namespace
{
glm::vec3 Nearest(const Capsule& capsule, glm::vec3 point)
{
    const glm::vec3 axis = capsule.to - capsule.from;
    const float share = glm::dot(point - capsule.from, axis) / std::max(glm::dot(axis, axis), 1e-8f);
    return capsule.from + axis * std::clamp(share, 0.0f, 1.0f);
}
}

Contact Touch(const Capsule& capsule, const Capsule& obstacle)
{
    // Going to and fro between the axes settles in the middle of parallel capsules, where the exact answer would
    // jump from one end to the other.
    constexpr int Rounds = 3;
    glm::vec3 point = (capsule.from + capsule.to) / 2.0f;
    glm::vec3 other = point;
    for (int round = 0; round < Rounds; ++round)
    {
        other = Nearest(obstacle, point);
        point = Nearest(capsule, other);
    }
    const float distance = std::max(glm::distance(point, other), 1e-5f);
    return {point, (point - other) / distance, capsule.radius + obstacle.radius - distance};
}

Contact TouchMat(const Capsule& capsule)
{
    const float share = glm::smoothstep(-0.02f, 0.02f, capsule.from.y - capsule.to.y);
    return {
        glm::mix(capsule.from, capsule.to, share), {0, 1, 0}, capsule.radius - std::min(capsule.from.y, capsule.to.y)};
}
}
