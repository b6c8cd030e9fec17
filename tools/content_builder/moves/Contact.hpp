#pragma once

#include "content_builder/fighters/Pose.hpp"

namespace Ferrowind::Builder
{
constexpr std::array TrunkBones{Bone::Hips, Bone::Spine, Bone::Chest, Bone::Head};

/// Where a capsule is deepest inside something.
struct Contact
{
    glm::vec3 point{0};  ///< On its axis.
    glm::vec3 normal{0}; ///< The way out.
    float depth = 0;     ///< Negative when they are apart.
};

Contact Touch(const Capsule& capsule, const Capsule& obstacle);
Contact TouchMat(const Capsule& capsule);
}
