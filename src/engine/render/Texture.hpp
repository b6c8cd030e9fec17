#pragma once

#include "engine/render/Bitmap.hpp"

#include <memory>

namespace Ferrowind
{

class Texture;
using TexturePtr = std::shared_ptr<Texture>;

/// Whatever the renderer keeps on the graphics device for a texture or a mesh; it goes when its owner goes.
struct DeviceCopy
{
    virtual ~DeviceCopy() = default;
};

/// A picture that can be drawn, shared by all who show it. It is decoded and sent to the graphics device only when
/// first drawn, so a game that never draws pays for nothing but the file's header.
class Texture
{
public:
    /// Throws when the file is missing or is no PNG or JPEG.
    static TexturePtr FromFile(const std::filesystem::path& file);

    /// Null when the bytes are not a whole PNG or JPEG, as a download may be.
    static TexturePtr FromBytes(std::string_view bytes);

    static TexturePtr FromBitmap(Bitmap bitmap);

    /// A transparent picture for a camera to draw into.
    static TexturePtr RenderTarget(int width, int height);

    /// How many textures exist, for finding leaks.
    static int LiveCount();

    /// While on, a picture made from a file is decoded at once on another thread, so that drawing it for the first
    /// time does not stall a frame. For a game that draws; one that never draws decodes nothing.
    static void DecodeAhead(bool ahead);

    struct Decoding;

    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;
    ~Texture();

    int Width() const { return size.x; }
    int Height() const { return size.y; }
    Vec2 Size() const { return size; }

    /// A render target's pixels live on the device and read as transparent here: see `Camera::Capture`.
    Bitmap Pixels() const;

    /// The same premultiplied, for the graphics device. What was decoded ahead serves here, once.
    Bitmap DevicePixels() const;

    std::string EncodePng() const { return Pixels().EncodePng(); }
    std::string EncodeJpeg(int quality = 75) const { return Pixels().EncodeJpeg(quality); }

    bool IsRenderTarget() const { return file.empty() && bitmap.rgba.empty(); }

    /// For the renderer alone.
    mutable std::unique_ptr<DeviceCopy> deviceCopy;

private:
    explicit Texture(glm::ivec2 size);

    glm::ivec2 size;
    std::filesystem::path file;
    Bitmap bitmap;
    mutable std::shared_ptr<Decoding> decoding; ///< Until the pixels are first asked for.
};

}
