#include "engine/render/Texture.hpp"

#include "base/Files.hpp"
#include "base/Log.hpp"

#include <atomic>
#include <fstream>

namespace Ferrowind
{
namespace
{
std::atomic<int> liveTextures = 0;

/// The size is nearly always in the first few bytes; only a JPEG with a long preamble needs more.
std::optional<glm::ivec2> SizeOfFile(const std::filesystem::path& file)
{
    std::string start(1024, '\0');
    std::ifstream(file, std::ios::binary).read(start.data(), std::ssize(start));
    const auto size = Bitmap::DeclaredSize(start);
    return size ? size : Bitmap::DeclaredSize(Files::Read(file));
}
}

Texture::Texture(glm::ivec2 size) : size(size)
{
    ++liveTextures;
}

Texture::~Texture()
{
    --liveTextures;
}

int Texture::LiveCount()
{
    return liveTextures;
}

TexturePtr Texture::FromFile(const std::filesystem::path& file)
{
    const auto size = SizeOfFile(file);
    if (!size)
        throw std::runtime_error(fmt::format("{} is not a PNG or JPEG picture", file.string()));
    TexturePtr texture(new Texture(*size));
    texture->file = file;
    return texture;
}

TexturePtr Texture::FromBytes(std::string_view bytes)
{
    auto bitmap = Bitmap::Decode(bytes);
    return bitmap ? FromBitmap(std::move(*bitmap)) : nullptr;
}

TexturePtr Texture::FromBitmap(Bitmap bitmap)
{
    TexturePtr texture = RenderTarget(bitmap.width, bitmap.height);
    texture->bitmap = std::move(bitmap);
    return texture;
}

TexturePtr Texture::RenderTarget(int width, int height)
{
    return TexturePtr(new Texture({std::max(width, 1), std::max(height, 1)}));
}

Bitmap Texture::Pixels() const
{
    if (!bitmap.rgba.empty())
        return bitmap;
    if (!file.empty())
    {
        if (auto decoded = Bitmap::Decode(Files::Read(file)))
            return std::move(*decoded);
        Log::Error("The picture {} is damaged", file.string());
    }
    return Bitmap(size.x, size.y);
}
}
