/*
 * Finds the two keys around a time and writes the value between them into one property of a pose,
 * leaving its other properties alone; whole poses can also be blended.
 */
#include "engine/animation/AnimationClip.hpp"

namespace Ferrowind
{
NodePose NodePose::Blend(const NodePose& from, const NodePose& to, float t)
{
    return {Lerp(from.position, to.position, t), glm::slerp(from.rotation, to.rotation, t),
            Lerp(from.scale, to.scale, t)};
}

void AnimationClip::Channel::Apply(float time, NodePose& pose) const
{
    // Counts the keys at or before `time`: with keys at 0, 1 and 2, time 1.5 gives 2, so keys 1
    // and 2 are mixed half and half.
    const std::size_t passed = std::ranges::upper_bound(times, time) - times.begin();
    const std::size_t before = std::max(passed, std::size_t{1}) - 1;
    const std::size_t after = std::min(passed, times.size() - 1);
    // Outside the keys both indices meet, and dividing would give 0 / 0.
    const float t = stepped || before == after ? 0 : (time - times[before]) / (times[after] - times[before]);

    const auto rotationAt = [this](std::size_t key) { return Quat(values[key].w, Vec3(values[key])); };
    switch (property)
    {
    case Property::Position: pose.position = Lerp(values[before], values[after], t); break;
    case Property::Rotation:
        pose.rotation = glm::normalize(glm::slerp(rotationAt(before), rotationAt(after), t));
        break;
    case Property::Scale: pose.scale = Lerp(values[before], values[after], t); break;
    }
}
}
