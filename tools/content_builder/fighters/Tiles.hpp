#pragma once

#include "content_builder/fighters/Wardrobe.hpp"

namespace Ferrowind::Builder
{
/// The picture of a cosmetic in the wardrobe and the shop: clothes by themselves, the rest on a head or a chest.
Bitmap Tile(const Wardrobe& wardrobe, const Cosmetic& cosmetic);
}
