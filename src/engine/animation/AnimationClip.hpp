#pragma once

#include "engine/Math.hpp"

#include <memory>
#include <string>
#include <vector>

namespace Ferrowind
{
/// Where one node lies in its parent.
struct NodePose
{
    Vec3 position{0, 0, 0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1, 1, 1};

    static NodePose Blend(const NodePose& from, const NodePose& to, float t);
};

/// The movement of named nodes over time. It fits every model that has nodes of those names.
struct AnimationClip
{
    enum class Property
    {
        Position,
        Rotation,
        Scale,
    };

    struct Channel
    {
        std::string node;
        Property property = Property::Position;
        bool stepped = false;
        std::vector<float> times; ///< Rising, and never empty.
        std::vector<Vec4> values;

        /// Before the first key and after the last, the value holds.
        void Apply(float time, NodePose& pose) const;
    };

    float Length() const { return length; }

    std::string name;
    float length = 0;
    std::vector<Channel> channels;
};

using ClipPtr = std::shared_ptr<AnimationClip>;
}
