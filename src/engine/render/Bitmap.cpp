/*
 * Turns PNG and JPEG bytes into rows of RGBA pixels and back, with SDL_image doing the format
 * work. `Decode` first asks `DeclaredSize`, which reads only the header, so anything of another
 * format or with a side outside 1 to 8192 is refused before SDL_image sees it. Both encoders go
 * through `Encode`, which lends the pixels to a surface and lets a saver write into memory. The
 * rest works directly on the pixel array, where pixel (x, y) starts at byte 4 * (y * width + x).
 */
#include "engine/render/Bitmap.hpp"

#include "base/Files.hpp"
#include "engine/platform/Surface.hpp"

#include <SDL_image.h>

namespace Ferrowind
{
namespace
{
constexpr int LongestSide = 8192;
constexpr std::string_view PngSignature = "\x89PNG\r\n\x1A\n";
constexpr std::string_view JpegSignature = "\xFF\xD8";

std::int64_t BigEndian(std::string_view bytes, std::size_t at, std::size_t count)
{
    std::int64_t value = 0;
    for (unsigned char byte : bytes.substr(at, count))
        value = value << 8 | byte;
    return value;
}

/// Walks the segments up to the one that starts the frame.
glm::i64vec2 JpegSize(std::string_view bytes)
{
    // The two-byte length counts itself but not the marker's two bytes, hence the extra 2; even a
    // length of 0 moves on, so the loop ends. Nine bytes must remain because the width's last byte
    // lies at `at + 8`.
    for (std::size_t at = 2; at + 9 <= bytes.size() && bytes[at] == '\xFF'; at += 2 + BigEndian(bytes, at + 2, 2))
    {
        const auto marker = BigEndian(bytes, at + 1, 1);
        // These markers start baseline, extended and progressive frames. Height is stored before
        // width.
        if (marker >= 0xC0 && marker <= 0xC2)
            return {BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
    }
    return {0, 0};
}

/// Runs one of SDL_image's savers on a buffer that is large enough for any picture of this size.
template <class Save>
std::string Encode(const Bitmap& bitmap, Save save)
{
    std::string bytes(bitmap.rgba.size() * 2 + 4096, '\0');
    const Surface surface = SurfaceOver(bitmap);
    SDL_RWops* stream = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    const bool saved = surface && save(surface.get(), stream) == 0;
    // The stream's position is the number of bytes written, and must be read before the stream is
    // closed.
    bytes.resize(SDL_RWtell(stream));
    SDL_RWclose(stream);
    if (!saved)
        throw std::runtime_error(fmt::format("Cannot encode a picture: {}", SDL_GetError()));
    bytes.shrink_to_fit();
    return bytes;
}
}

Bitmap::Bitmap(int width, int height, Color fill) : width(width), height(height), rgba(4uL * width * height)
{
    const glm::u8vec4 pixel = glm::round(glm::clamp(fill.ToVec4(), 0.f, 1.f) * 255.f);
    // The vector starts out zeroed, so a fill of transparent black needs no loop.
    for (std::size_t at = 0; pixel != glm::u8vec4(0) && at < rgba.size(); at += 4)
        std::memcpy(&rgba[at], &pixel, 4);
}

std::optional<glm::ivec2> Bitmap::DeclaredSize(std::string_view bytes)
{
    glm::i64vec2 size{0, 0};
    // Eight bytes of signature, four of length and four of chunk type come before the width at 16
    // and the height at 20.
    if (bytes.starts_with(PngSignature) && bytes.size() >= 24)
        size = {BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
    else if (bytes.starts_with(JpegSignature))
        size = JpegSize(bytes);
    // The sizes are still 64-bit here, so a PNG side above the range of `int` fails this test
    // instead of turning negative.
    if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > LongestSide)
        return std::nullopt;
    return glm::ivec2(size);
}

void Bitmap::PrepareDecoding()
{
    // A function's static is initialised once, even when several threads arrive together.
    static const int loaded = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    (void)loaded;
}

void Bitmap::EndDecodingThread()
{
    SDL_TLSCleanup();
}

std::optional<Bitmap> Bitmap::Decode(std::string_view bytes)
{
    if (!DeclaredSize(bytes))
        return std::nullopt;
    // The stream borrows `bytes` without copying them; `true` has SDL_image close it, on failure
    // too.
    const Surface loaded(IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), true));
    const Surface converted(loaded ? SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0) : nullptr);
    if (!converted)
        return std::nullopt;

    Bitmap bitmap(converted->w, converted->h);
    // A surface's rows may be padded, so `pitch` can exceed four bytes a pixel; the copy packs
    // them tightly.
    SDL_ConvertPixels(bitmap.width, bitmap.height, SDL_PIXELFORMAT_RGBA32, converted->pixels, converted->pitch,
                      SDL_PIXELFORMAT_RGBA32, bitmap.rgba.data(), bitmap.width * 4);
    return bitmap;
}

void Bitmap::Premultiply()
{
    for (std::size_t at = 0; at < rgba.size(); at += 4)
    {
        const int alpha = rgba[at + 3];
        // Adding 127 rounds to the nearest: 100 at alpha 128 gives 12927 / 255 = 50. Opaque pixels
        // stay as they are. A second call would darken translucent ones again.
        for (std::size_t channel = at; alpha < 255 && channel < at + 3; ++channel)
            rgba[channel] = static_cast<std::uint8_t>((rgba[channel] * alpha + 127) / 255);
    }
}

std::string Bitmap::EncodePng() const
{
    return Encode(*this, [](SDL_Surface* surface, SDL_RWops* to) { return IMG_SavePNG_RW(surface, to, false); });
}

std::string Bitmap::EncodeJpeg(int quality) const
{
    return Encode(*this,
                  [&](SDL_Surface* surface, SDL_RWops* to) { return IMG_SaveJPG_RW(surface, to, false, quality); });
}

void Bitmap::SavePng(const std::filesystem::path& file) const
{
    Files::Write(file, EncodePng());
}

Color Bitmap::At(int x, int y) const
{
    const std::uint8_t* pixel = &rgba.at(4uL * (y * width + x));
    return {pixel[0] / 255.f, pixel[1] / 255.f, pixel[2] / 255.f, pixel[3] / 255.f};
}

Bitmap Bitmap::Crop(int x, int y, int cropWidth, int cropHeight) const
{
    if (x < 0 || y < 0 || cropWidth < 1 || cropHeight < 1 || x + cropWidth > width || y + cropHeight > height)
        throw std::out_of_range("A crop must lie inside its picture");
    Bitmap part(cropWidth, cropHeight);
    for (int row = 0; row < cropHeight; ++row)
        std::copy_n(&rgba[4uL * ((y + row) * width + x)], 4 * cropWidth, &part.rgba[4uL * row * cropWidth]);
    return part;
}
}
