/*
 * Turns the particles an emitter shows into one unlit, transparent mesh of camera-facing quads,
 * built anew for each view because the quads turn with its camera, while the emitter itself
 * advances on update.
 */
#include "engine/render/Particles3D.hpp"

#include "engine/content/Fields.hpp"
#include "engine/time/Time.hpp"

namespace Ferrowind
{
DODU_COMPONENT(Particles3D);

void Particles3D::OnEnable()
{
    if (emitter.autoplay)
        emitter.Play();
}

void Particles3D::OnUpdate()
{
    emitter.Advance(Time::Delta(), GetObject());
}

void Particles3D::AddTo(View& view, const Mat4& world)
{
    // The transpose of a rotation is its inverse, so this turns the camera's axes into the
    // world's.
    const Mat4 facing = glm::transpose(glm::mat3(view.worldToView));
    const auto mesh = std::make_shared<Mesh>();
    for (const Emitter::Particle& particle : emitter.Shown(GetObject()))
    {
        // The mesh lies around the source, so that it is sorted by the source's depth.
        Mat4 placement = glm::rotate(facing, glm::radians(particle.angle), {0, 0, 1});
        // The object's turn and scale move the particle but not its quad's corners; the
        // translation comes with the item.
        placement[3] = {glm::mat3(world) * particle.position, 1};
        mesh->AddQuad(Rect::Around({0, 0}, Vec2(particle.size)), {{0, 0}, {1, 1}}, particle.color, placement);
    }
    if (mesh->indices.empty())
        return;
    view.items.push_back({.mesh = mesh,
                          .material = {.texture = emitter.texture,
                                       .shading = Shading::Unlit,
                                       .transparent = true,
                                       .additive = emitter.additive},
                          .world = glm::translate(Mat4(1), Vec3(world[3])),
                          .softDisc = !emitter.texture});
}
}
