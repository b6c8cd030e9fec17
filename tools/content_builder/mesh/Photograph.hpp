#pragma once

#include "content_builder/frame/Bitmap.hpp"
#include "content_builder/mesh/Mesh.hpp"

#include <memory>

namespace Ferrowind::Builder
{
/// A mesh where it stands in the picture, with its paint.
struct Prop
{
    std::string name;
    Mesh mesh;
    std::shared_ptr<const Bitmap> texture;
    glm::vec3 colour{1}; ///< Linear.
    float outline = 0;   ///< In metres.
    bool unlit = false;
};

/// Something that darkens the floor under it, the more the lower it is.
struct ShadowCaster
{
    glm::vec3 position{0};
    float radius = 0;
};

/// All that a picture shows.
struct Tableau
{
    std::vector<Prop> props;
    std::vector<ShadowCaster> shadows;

    void Append(Tableau other);
};

struct Shot
{
    glm::vec3 eye{0, 1, 3};
    glm::vec3 target{0, 1, 0};
    float fieldOfView = 25; ///< From top to bottom, in degrees.
    glm::ivec2 size{256};
    int samples = 2; ///< Along each side of a pixel.
};

/// Draws the tableau on the CPU as the game would: toon light, outlines, and soft shadows on the floor at y = 0.
/// Whatever is not covered stays transparent.
Bitmap Photograph(const Tableau& tableau, const Shot& shot);

/// The shot from a direction (degrees: yaw 0 looks at a fighter's face, pitch looks down) that just holds all the
/// props, leaving `margin` of the picture free on each side.
Shot Framing(const Tableau& tableau, float yaw, float pitch, glm::ivec2 size, float margin = 0.05f);

/// Lays a picture over another, its top left at `corner`.
void Overlay(Bitmap& below, const Bitmap& above, glm::ivec2 corner = {0, 0});

/// Pictures of equal size in rows, on a plain ground: a contact sheet or a film strip.
Bitmap ContactSheet(const std::vector<Bitmap>& pictures, int columns);
}
