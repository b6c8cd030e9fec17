#pragma once

#include "engine/render/View.hpp"
#include "engine/scene/Component.hpp"

namespace Ferrowind
{
/// A component that cameras see. An object has at most one.
class Visual : public Component
{
public:
    /// `world` is the object's world matrix.
    virtual void AddTo(View& view, const Mat4& world) = 0;
};
}
