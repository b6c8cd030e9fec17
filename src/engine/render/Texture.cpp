#include "engine/render/Texture.hpp"

#include "base/Files.hpp"
#include "base/Log.hpp"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <thread>

namespace Ferrowind
{
/// The decoding of one file, done once by whoever comes first: a worker, or the renderer that needs it now.
struct Texture::Decoding
{
    explicit Decoding(std::filesystem::path file) : file(std::move(file)) {}

    void Run()
    {
        std::call_once(done, [this] {
            result = Bitmap::Decode(Files::Read(file));
            if (result)
                result->Premultiply();
        });
    }

    const std::filesystem::path file;
    std::once_flag done;
    std::optional<Bitmap> result;
};

namespace
{
std::atomic<int> liveTextures = 0;
std::atomic<bool> decodeAhead = false;

/// Larger pictures are rarely drawn right after they are made, and would hold their pixels for long.
constexpr int mostPixelsAhead = 1024 * 1024;

/// Decodes pictures on threads of their own while the main thread goes on with its frames.
class Decoders
{
public:
    static Decoders& Instance()
    {
        static Decoders decoders;
        return decoders;
    }

    void Add(std::shared_ptr<Texture::Decoding> decoding)
    {
        {
            const std::scoped_lock lock(mutex);
            queue.push_back(std::move(decoding));
        }
        added.notify_one();
    }

private:
    static constexpr int workerCount = 2;

    Decoders()
    {
        Bitmap::PrepareDecoding();
        for (int count = 0; count < workerCount; ++count)
            workers.emplace_back([this](const std::stop_token& stop) { Work(stop); });
    }

    void Work(const std::stop_token& stop)
    {
        while (true)
        {
            std::shared_ptr<Texture::Decoding> next;
            {
                std::unique_lock lock(mutex);
                if (!added.wait(lock, stop, [this] { return !queue.empty(); }))
                    break;
                next = std::move(queue.front());
                queue.pop_front();
            }
            // A texture that is gone no longer needs it.
            if (next.use_count() > 1)
                next->Run();
        }
        Bitmap::EndDecodingThread();
    }

    std::mutex mutex;
    std::condition_variable_any added;
    std::deque<std::shared_ptr<Texture::Decoding>> queue;
    std::vector<std::jthread> workers; ///< Last, so that they stop before what they use goes.
};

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
    if (decodeAhead && size->x * size->y <= mostPixelsAhead)
    {
        texture->decoding = std::make_shared<Decoding>(file);
        Decoders::Instance().Add(texture->decoding);
    }
    return texture;
}

void Texture::DecodeAhead(bool ahead)
{
    decodeAhead = ahead;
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

Bitmap Texture::DevicePixels() const
{
    if (const std::shared_ptr<Decoding> ahead = std::exchange(decoding, nullptr))
    {
        ahead->Run();
        if (ahead->result)
            return std::move(*ahead->result);
        Log::Error("The picture {} is damaged", file.string());
        return Bitmap(size.x, size.y);
    }
    Bitmap pixels = Pixels();
    pixels.Premultiply();
    return pixels;
}
}
