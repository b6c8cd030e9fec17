#pragma once

#include "content_builder/fighters/Anatomy.hpp"
#include "content_builder/fighters/Physique.hpp"

namespace Ferrowind::Builder
{
/// The skinned meshes of a fighter in gi and belt, at rest.
struct Body
{
    Mesh skin;
    Mesh jacket;
    Mesh trousers;
    Mesh belt;
    Mesh beltEnds;
};

Body MakeBody(const Anatomy& anatomy, Detail detail);

/// A shirt, rash guard or hoodie: the shape of that name without the shape "<name>.openings".
Mesh MakeGarment(const Anatomy& anatomy, const std::string& name);

/// Which parts of a shape worn on the head a mesh takes: a hat brings some hair with it, the parts painted "d".
enum class HeadwearParts
{
    All,
    WithoutHair,
    HairOnly
};

/// Hair, a hat or the like: the parts of a shape as one rigid mesh round the middle of the head.
Mesh MakeHeadwear(const Anatomy& anatomy, const std::string& name, Detail detail,
                  HeadwearParts parts = HeadwearParts::All);
}
