#pragma once

#include "content_builder/fighters/Anatomy.hpp"

/// Where on its texture each place of a fighter lies. The drawings in content/ are made to these layouts,
/// which serve every physique and both details.
namespace Ferrowind::Builder::Layouts
{
/// The cloth sheet is so many centimetres square. Tops use its upper half, as a texture of their own.
constexpr float ClothSheet = 200;
constexpr glm::vec2 CollarStart = glm::vec2(124, 190) / ClothSheet;
constexpr glm::vec2 CollarEnd = glm::vec2(198, 196) / ClothSheet;

Mesh Skin(const Mesh& mesh, const Anatomy& anatomy);
Mesh Jacket(const Mesh& mesh, const Anatomy& anatomy);
Mesh Top(const Mesh& mesh, const Anatomy& anatomy);
Mesh Trousers(const Mesh& mesh);

/// Something worn on the head. `paint` is "round" (wrapped round the head), "front" (seen from the front),
/// or "a" to "d" for one of the four plain colours.
Mesh Headwear(const Mesh& mesh, const std::string& paint);
}
