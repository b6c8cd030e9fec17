#pragma once

#include "base/Random.hpp"
#include "engine/render/Texture.hpp"

namespace Ferrowind
{
class Fields;
class Object;

/// The life of a set of particles, whether they are shown in the world or among widgets. Lengths are in the units of
/// that space, and a setting of two numbers is a range to draw from.
class Emitter
{
public:
    struct Particle
    {
        Vec3 position{0};
        Vec3 velocity{0};
        float size = 0;
        float angle = 0;
        float spin = 0;
        float age = 0;
        float life = 1;
        Color color;
    };

    /// A flat emitter keeps its particles in the plane z = 0.
    explicit Emitter(bool flat) : flat(flat) {}

    void Describe(Fields& fields);

    /// Starts again, with the delay.
    void Play();

    /// Emits no more; the particles live out their time.
    void Stop() { emitting = false; }
    void Clear();

    /// From `Play` until the last particle has died.
    bool IsPlaying() const { return emitting || !particles.empty(); }

    void Advance(float seconds, const Object& source);

    /// As they look now, placed in the space of `source`.
    std::vector<Particle> Shown(const Object& source) const;

    bool autoplay = true;
    bool additive = false;
    TexturePtr texture;

private:
    void Emit(const Object& source, float along);
    float Draw(Vec2 range) { return random.Range(range.x, range.y); }

    float delay = 0;
    float duration = 0; ///< How long `rate` goes on.
    bool loop = false;
    int burst = 0;        ///< Emitted all at once after the delay.
    float rate = 0;       ///< A second.
    bool trail = false;   ///< Particles stay behind when the source moves.
    Vec3 area{0};         ///< The size of the box in which they are born.
    float direction = 90; ///< In degrees from +x towards +y.
    float spread = 360;
    Vec2 speed{0};
    Vec3 gravity{0};
    float drag = 0;
    Vec2 life{1};
    Vec2 particleSize{1};
    float growth = 1;                          ///< The size at death over that at birth.
    Vec2 spin{0};                              ///< Degrees a second.
    std::vector<Color> colors{Color::White()}; ///< Each particle takes one.

    bool flat;
    Random random{0};
    std::vector<Particle> particles;
    bool emitting = false;
    bool begun = false;
    float time = 0;
    float owed = 0;
    std::optional<Vec3> lastPlace;
};
}
