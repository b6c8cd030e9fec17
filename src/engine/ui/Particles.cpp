/*
 * Advances an emitter late in the frame and draws its particles in the widget's own space, as a
 * picture or as one of four plain shapes. Enabling the widget starts an emitter that is set to
 * autoplay, and disabling it clears the particles. Painting sets up the drawing state for one
 * particle at a time and then draws round the origin.
 */
#include "engine/ui/Particles.hpp"

#include "engine/content/Fields.hpp"
#include "engine/time/Time.hpp"

namespace Ferrowind
{
namespace
{
/// A spark is as long as the way that it goes in this time.
constexpr float SparkSeconds = 0.05f;
}

DODU_ELEMENT(Particles);

void Particles::Describe(Fields& fields)
{
    Widget::Describe(fields);
    emitter.Describe(fields);
    fields.Choice("form", form, {"glow", "dot", "chip", "spark"});
}

void Particles::OnEnable()
{
    if (emitter.autoplay)
        Play();
}

// Late, so that a trail starts where tweens and routines have put the widget in this frame.
void Particles::OnLateUpdate()
{
    emitter.Advance(Time::Delta(), *this);
}

void Particles::Paint(DrawList& list)
{
    const DrawList::State outer = list.state;
    list.state.additive = emitter.additive;
    for (const Emitter::Particle& particle : emitter.Shown(*this))
    {
        const float angle =
            form == Form::Spark ? std::atan2(particle.velocity.y, particle.velocity.x) : glm::radians(particle.angle);
        const Vec2 along(std::cos(angle), std::sin(angle));
        // Built from the outer transform each time, so that one particle's place and turn do not
        // carry over to the next.
        list.state.transform =
            outer.transform * glm::mat3({along, 0}, {-along.y, along.x, 0}, {Vec2(particle.position), 1});
        PaintOne(list, particle);
    }
    list.state = outer;
}

void Particles::PaintOne(DrawList& list, const Emitter::Particle& particle) const
{
    const float side = particle.size;
    const auto box = [](float width, float height) { return Rect::Around({0, 0}, {width, height}); };
    // A picture takes precedence over the form, and its height follows its proportions: 100 by 50
    // pixels at size 10 give 10 by 5.
    if (const TexturePtr& texture = emitter.texture)
        return list.Image(box(side, side * texture->Size().y / texture->Size().x), texture, {.tint = particle.color});

    const ShapePaint round{.fill = particle.color, .radius = side};
    switch (form)
    {
    case Form::Glow:
        return list.Shape(box(side / 2, side / 2),
                          {.fill = Color::Clear(), .radius = side, .shadow = particle.color, .shadowBlur = side / 4});
    case Form::Dot: return list.Shape(box(side, side), round);
    case Form::Chip: return list.Shape(box(side, side * 0.6f), {.fill = particle.color});
    // At size 6 and speed 600, a spark is 6 + 600 * 0.05 = 36 long.
    case Form::Spark: return list.Shape(box(side + glm::length(particle.velocity) * SparkSeconds, side), round);
    }
}
}
