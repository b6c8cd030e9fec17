/*
 * Simulates one set of particles from birth to fade. Each `Advance` first moves and ages the
 * living and removes the dead, then works out how many are due from `burst`, `rate` and the time
 * passed, and lets `Emit` make them. `Play` resets the clock and the debt of particles but keeps
 * those still alive, while `Clear` drops them too. `Shown` works on copies, so fading and growth
 * never feed back into the simulation.
 */
#include "engine/render/Emitter.hpp"

#include "engine/content/Fields.hpp"
#include "engine/time/Time.hpp"

namespace Ferrowind
{
namespace
{
constexpr std::size_t MostParticles = 500;

/// As shares of a particle's life.
constexpr float FadeIn = 0.06f;
constexpr float FadeOut = 0.5f;
}

void Emitter::Describe(Fields& fields)
{
    DODU_SETTINGS(fields, autoplay, additive, delay, duration, loop, burst, rate, trail, direction, spread, speed, drag,
                  life, particleSize, growth, spin, colors);
    fields.Setting("src", texture);
    // A flat emitter reads two numbers and sets z to 0, so neither its box nor its gravity leaves
    // the plane.
    for (const auto& [name, vector] : {std::pair("area", &area), {"gravity", &gravity}})
    {
        if (!flat)
            fields.Setting(name, *vector);
        else if (const auto value = fields.Read<Vec2>(name))
            *vector = {*value, 0};
    }
    // `Emit` picks from `colors`, and `Shown` divides by a life drawn from this range.
    if (colors.empty() || std::min(life.x, life.y) <= 0)
        throw std::invalid_argument("particles need a colour and some life");

    // Numbers of its own, so that an effect never changes what the game draws from its seed.
    random = Random(std::hash<std::string>()(fields.Node().place) + Time::Frame());
}

void Emitter::Play()
{
    emitting = true;
    begun = false;
    time = 0;
    owed = 0;
    lastPlace.reset();
}

void Emitter::Clear()
{
    Stop();
    particles.clear();
}

void Emitter::Advance(float seconds, const Object& source)
{
    for (Particle& particle : particles)
    {
        // Dividing by the drag slows a particle without ever turning it round, however long the
        // frame: a drag of 2 over 0.5 s halves the velocity.
        particle.velocity = (particle.velocity + gravity * seconds) / (1 + drag * seconds);
        particle.position += particle.velocity * seconds;
        particle.angle += particle.spin * seconds;
        particle.age += seconds;
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.life; });

    time += seconds;
    if (!emitting || time < delay)
        return;
    // The fraction left over is carried to the next frame: a rate of 30 at 60 frames a second owes
    // 0.5 each time, so one particle comes every second frame. `begun` lets the burst in only once
    // after `Play`.
    owed += rate * seconds + static_cast<float>(std::exchange(begun, true) ? 0 : burst);
    const int count = static_cast<int>(owed);
    owed -= static_cast<float>(count);
    for (int index = 1; index <= count && particles.size() < MostParticles; ++index)
        Emit(source, static_cast<float>(index) / static_cast<float>(count));
    lastPlace = source.Position();
    // Without `loop`, a duration of 0 gives exactly one emitting frame, enough for the burst.
    emitting = loop || time < delay + duration;
}

/// A trail's particles are kept in world space, and spread `along` the way that the source came in this frame.
void Emitter::Emit(const Object& source, float along)
{
    const Vec2 halfSpread(-spread / 2, spread / 2);
    const float heading = glm::radians(direction + Draw(halfSpread));
    const float depth = flat ? 0 : glm::radians(Draw(halfSpread));
    const Vec3 way(std::cos(heading) * std::cos(depth), std::sin(heading) * std::cos(depth), std::sin(depth));
    const Vec3 inBox{random.Value(), random.Value(), random.Value()};
    const Vec3 origin = trail ? Lerp(lastPlace.value_or(source.Position()), source.Position(), along) : Vec3(0);
    particles.push_back({.position = origin + (inBox - 0.5f) * area,
                         .velocity = way * Draw(speed),
                         .size = Draw(particleSize),
                         .angle = spin == Vec2(0) ? 0 : Draw({0, 360}),
                         .spin = Draw(spin),
                         .life = Draw(life),
                         .color = random.Pick(colors)});
}

std::vector<Emitter::Particle> Emitter::Shown(const Object& source) const
{
    std::vector<Particle> shown = particles;
    for (Particle& particle : shown)
    {
        const float share = particle.age / particle.life;
        particle.size *= Lerp(1.f, growth, share);
        // The smallest of the three wins: a share of 0.03 gives half the alpha, 0.06 to 0.5 all of
        // it, and 0.75 half again.
        particle.color.a *= std::min({share / FadeIn, 1.f, (1 - share) / FadeOut});
        if (trail)
            particle.position = source.ToLocal(particle.position);
    }
    return shown;
}
}
