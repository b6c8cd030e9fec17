/*
 * Holds pixels in memory and converts them to and from PNG with libpng's simplified interface, and
 * to JPEG with libjpeg. Both encoders refuse an empty picture, and PNG failures are thrown with
 * libpng's message. Rows lie tightly packed in one buffer, which all the conversions rely on.
 */
#include "content_builder/frame/Bitmap.hpp"

#include <glm/common.hpp>
#include <glm/vec2.hpp>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include <jpeglib.h>
#include <png.h>

namespace Ferrowind::Builder
{
namespace
{
constexpr int Channels = 4;

void CheckNotEmpty(const Bitmap& picture)
{
    if (picture.width <= 0 || picture.height <= 0)
    {
        throw std::runtime_error("the picture is empty");
    }
}
}

Bitmap::Bitmap(int width, int height)
    : width(width), height(height), rgba(static_cast<std::size_t>(width) * height * Channels)
{
}

std::uint8_t* Bitmap::Pixel(int x, int y)
{
    // The cast keeps the sum out of int. In a picture 10 wide, pixel (3, 2) starts at byte (2 * 10
    // + 3) * 4 = 92. Nothing checks the range.
    return &rgba[(static_cast<std::size_t>(y) * width + x) * Channels];
}

const std::uint8_t* Bitmap::Pixel(int x, int y) const
{
    return &rgba[(static_cast<std::size_t>(y) * width + x) * Channels];
}

std::string EncodePng(const Bitmap& picture)
{
    CheckNotEmpty(picture);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = picture.width;
    png.height = picture.height;
    png.format = PNG_FORMAT_RGBA;
    png.flags = PNG_IMAGE_FLAG_FAST;

    // This is an upper bound. Writing sets size to the bytes really used, and the string is cut to
    // that.
    png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&png, bytes.data(), &size, 0, picture.rgba.data(), 0, nullptr))
    {
        throw std::runtime_error(png.message);
    }
    bytes.resize(size);
    return bytes;
}

std::string EncodeJpeg(const Bitmap& picture, int quality)
{
    CheckNotEmpty(picture);
    jpeg_error_mgr errors{};
    jpeg_compress_struct jpeg{};
    jpeg.err = jpeg_std_error(&errors);
    jpeg_create_compress(&jpeg);

    // Starting from null, libjpeg allocates the buffer itself, and the caller must free it.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&jpeg, &buffer, &size);
    jpeg.image_width = picture.width;
    jpeg.image_height = picture.height;
    jpeg.input_components = Channels;
    // The fourth byte of each pixel is skipped. The colour space must be set before
    // jpeg_set_defaults, which derives its settings from it.
    jpeg.in_color_space = JCS_EXT_RGBX;
    jpeg_set_defaults(&jpeg);
    jpeg_set_quality(&jpeg, quality, TRUE);

    jpeg_start_compress(&jpeg, TRUE);
    for (int y = 0; y < picture.height; ++y)
    {
        auto* row = const_cast<JSAMPROW>(picture.Pixel(0, y));
        jpeg_write_scanlines(&jpeg, &row, 1);
    }
    jpeg_finish_compress(&jpeg);
    jpeg_destroy_compress(&jpeg);

    std::string bytes(buffer, buffer + size);
    std::free(buffer);
    return bytes;
}

Bitmap DecodePng(std::string_view bytes)
{
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, bytes.data(), bytes.size()))
    {
        throw std::runtime_error(png.message);
    }
    // Set between the two read calls, this makes libpng convert whatever the file stores to RGBA.
    png.format = PNG_FORMAT_RGBA;
    Bitmap picture(static_cast<int>(png.width), static_cast<int>(png.height));
    if (!png_image_finish_read(&png, nullptr, picture.rgba.data(), 0, nullptr))
    {
        throw std::runtime_error(png.message);
    }
    return picture;
}

glm::vec2 CoveredShare(const Bitmap& picture)
{
    glm::ivec2 low(picture.width, picture.height);
    // The bounds start inside out. If no pixel exceeds 200, a width of 10 gives -1 - 10 + 1 = -10,
    // raised to 0. Covered columns 2 to 5 give 4 / 10 = 0.4.
    glm::ivec2 high(-1);
    for (int y = 0; y < picture.height; ++y)
    {
        for (int x = 0; x < picture.width; ++x)
        {
            if (picture.Pixel(x, y)[3] > 200)
            {
                low = glm::min(low, {x, y});
                high = glm::max(high, {x, y});
            }
        }
    }
    return glm::vec2(glm::max(high - low + 1, 0)) / glm::vec2(picture.width, picture.height);
}
}
