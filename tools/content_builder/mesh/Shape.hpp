#pragma once

#include "content_builder/mesh/Mesh.hpp"

#include <limits>

namespace Ferrowind::Builder
{

/// An axis-aligned box; empty until it takes in a point.
struct Bounds
{
    glm::vec3 low{std::numeric_limits<float>::max()};
    glm::vec3 high{std::numeric_limits<float>::lowest()};

    void Include(glm::vec3 point);
    Bounds Grown(float margin) const;
    float DistanceTo(glm::vec3 point) const;
};

/// A solid, given by its signed distance and a box that holds it.
struct Shape
{
    Field distance;
    Bounds bounds;

    float operator()(glm::vec3 point) const { return distance(point); }
};

/// A point of a limb's path with the limb's radius there.
struct Bead
{
    glm::vec3 centre{0};
    float radius = 0;
};

/// One step of sculpting: what a shape does to the clay that is there already.
struct Stroke
{
    enum class Kind
    {
        Add,
        Carve,
        Clip,    ///< Keeps only what lies inside the shape.
        Displace ///< Adds the shape's value to the distance.
    };

    Shape shape;
    Kind kind = Kind::Add;
    float blend = 0; ///< The width over which the join is rounded.
};

/// Waves in cloth or hair, for a `Displace` stroke.
struct Ripples
{
    glm::vec3 reach{1}; ///< They fade out at this ellipsoid round the origin.
    float depth = 0;
    float spacing = 0; ///< Waves follow each other up y at this distance...
    float spokes = 0;  ///< ...or fan out round y, so many to a turn.
    float wander = 0;  ///< How far they stray from even, in waves.
};

namespace Shapes
{

Shape Ellipsoid(glm::vec3 radii);
Shape Box(glm::vec3 halfSize, float rounding);
/// Tapered capsules from bead to bead.
Shape Limb(const std::vector<Bead>& beads);
/// A ring round y whose section is a rounded rectangle of the given half width and half height.
Shape Ring(glm::vec2 radii, glm::vec2 section);
/// A polygon in x and y, pulled out along z to both sides.
Shape Prism(std::vector<glm::vec2> outline, float halfDepth);
Shape Waves(const Ripples& ripples);
/// Rounded lumps of about the given size, for a `Displace` stroke.
Shape Lumps(float size, float depth);

Shape Sculpted(std::vector<Stroke> strokes);
Shape Placed(Shape shape, const glm::mat4& transform);
Shape Grown(Shape shape, float margin);
/// Only a skin of the given thickness round the shape's surface.
Shape Hollowed(Shape shape, float thickness);

}

/// The direction in which the field grows, measured over `step`: a longer step gives softer normals.
glm::vec3 NormalAt(const Field& field, glm::vec3 point, float step);

/// Where a ray from a point inside the solid leaves it.
glm::vec3 SurfaceFrom(const Field& field, glm::vec3 inside, glm::vec3 direction);

}
