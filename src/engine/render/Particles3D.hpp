#pragma once

#include "engine/render/Emitter.hpp"
#include "engine/render/Visual.hpp"

namespace Ferrowind
{
/// Particles in the world, which always face the camera: soft dots, or the picture `src`. See `Emitter` for the rest.
///
///     <Particles3D rate="6" loop="true" area="8 3 8" life="3 5" particleSize="0.03 0.06" additive="true"/>
class Particles3D : public Visual
{
public:
    Emitter emitter{false};

    void AddTo(View& view, const Mat4& world) override;
    void Describe(Fields& fields) override { emitter.Describe(fields); }

private:
    void OnEnable() override;
    void OnDisable() override { emitter.Clear(); }
    void OnUpdate() override;
};
}
