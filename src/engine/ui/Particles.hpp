#pragma once

#include "engine/render/Emitter.hpp"
#include "engine/ui/Widget.hpp"

namespace Ferrowind
{
/// Particles among widgets, born around this one's pivot: the picture `src`, or else a glow, a dot, a chip of confetti
/// or a spark that lies along its way. See `Emitter` for the other settings. They start whenever it becomes active.
///
///     <Particles form="spark" burst="24" speed="300 900" drag="3" life="0.3 0.6" particleSize="6 12" colors="gold
///     red"/>
class Particles : public Widget
{
public:
    enum class Form
    {
        Glow,
        Dot,
        Chip,
        Spark
    };

    void Play() { emitter.Play(); }
    void Stop() { emitter.Stop(); }
    bool IsPlaying() const { return emitter.IsPlaying(); }

    void Describe(Fields& fields) override;

private:
    void OnEnable() override;
    void OnDisable() override { emitter.Clear(); }
    void OnLateUpdate() override;
    void Paint(DrawList& list) override;
    void PaintOne(DrawList& list, const Emitter::Particle& particle) const;

    Emitter emitter{true};
    Form form = Form::Glow;
};
}
