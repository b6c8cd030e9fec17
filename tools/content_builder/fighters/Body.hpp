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

/// Hair, a hat or the like: the parts of a shape as one rigid mesh round the middle of the head.
/// `withHair` false leaves out the hair that a hat brings with it (the parts painted "d").
Mesh MakeHeadwear(const Anatomy& anatomy, const std::string& name, Detail detail, bool withHair = true);
}
