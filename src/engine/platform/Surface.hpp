/*
 * Gives SDL surfaces an owner that frees them, and wraps a bitmap's pixels as a surface that must
 * not outlive the bitmap.
 */
#pragma once

#include "engine/render/Bitmap.hpp"

#include <SDL_surface.h>

#include <memory>

namespace Ferrowind
{
struct FreeSurface
{
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using Surface = std::unique_ptr<SDL_Surface, FreeSurface>;

/// Shows a bitmap's pixels to SDL for reading, without copying them.
inline Surface SurfaceOver(const Bitmap& bitmap)
{
    // SDL wants a mutable pointer, so the surface must only be read from.
    auto* pixels = const_cast<std::uint8_t*>(bitmap.rgba.data());
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(pixels, bitmap.width, bitmap.height, 32, bitmap.width * 4,
                                                      SDL_PIXELFORMAT_RGBA32));
}
}
