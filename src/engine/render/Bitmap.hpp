#pragma once

#include "engine/Math.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Ferrowind
{

/// A picture in memory: four bytes a pixel (red, green, blue, straight alpha), top row first.
struct Bitmap
{
    Bitmap() = default;
    Bitmap(int width, int height, Color fill = {0, 0, 0, 0});

    /// Reads a PNG or JPEG file's bytes; none when they are anything else or broken. Once `PrepareDecoding` has been
    /// called, any thread may.
    static std::optional<Bitmap> Decode(std::string_view bytes);

    /// Loads the decoders at once, as they would otherwise be loaded by the first thread to need them.
    static void PrepareDecoding();

    /// For a thread that decoded, before it ends: frees what the decoders kept for it, such as their last error.
    static void EndDecodingThread();

    /// The size that a PNG or JPEG declares, without decoding it; none when it is not one, or too large to draw.
    static std::optional<glm::ivec2> DeclaredSize(std::string_view bytes);

    /// Multiplies each colour by its alpha, so that filtering does not bleed what is transparent into the edges.
    void Premultiply();

    std::string EncodePng() const;
    std::string EncodeJpeg(int quality = 75) const;

    /// Throws when the file cannot be written.
    void SavePng(const std::filesystem::path& file) const;

    /// Here and in `Crop`, y counts down from the top row.
    Color At(int x, int y) const;
    Bitmap Crop(int x, int y, int cropWidth, int cropHeight) const;

    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

}
