#pragma once

#include <glm/vec2.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Ferrowind::Builder
{
/// A picture in memory: 8-bit sRGB with straight alpha, in RGBA order, top row first.
struct Bitmap
{
    Bitmap() = default;
    /// A transparent picture.
    Bitmap(int width, int height);

    std::uint8_t* Pixel(int x, int y);
    const std::uint8_t* Pixel(int x, int y) const;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

std::string EncodePng(const Bitmap& picture);
/// Drops the alpha channel.
std::string EncodeJpeg(const Bitmap& picture, int quality);
Bitmap DecodePng(std::string_view bytes);

/// The share of the picture's width and height that lies between the first and the last pixel that is mostly covered.
glm::vec2 CoveredShare(const Bitmap& picture);
}
