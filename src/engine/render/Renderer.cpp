/*
 * Draws views and draw lists through OpenGL into a window, a view's target texture or a bitmap.
 * Whatever has to end up in a texture goes through `DrawInto`, which renders into a kept
 * framebuffer and resolves that into the texture. A view for the window takes this path too while
 * multisampling is on, and is then laid over the window as an image. Since that leaves another
 * framebuffer bound, both `Draw` methods bind the window first.
 */
#include "engine/render/Renderer.hpp"

#include "engine/platform/Window.hpp"
#include "engine/render/gl/CanvasPass.hpp"
#include "engine/render/gl/Framebuffer.hpp"
#include "engine/render/gl/ScenePass.hpp"

namespace Ferrowind
{
namespace
{
using Clock = std::chrono::steady_clock;

constexpr int Samples = 4;
constexpr std::chrono::milliseconds SlowFrame{30};
constexpr int SlowFramesBorne = 30;
constexpr std::size_t MostKeptFramebuffers = 3;

void Clear(std::optional<Color> color)
{
    // Colours are stored premultiplied: a red of 1 with alpha 0.5 clears to 0.5. Without a colour
    // only the depth is cleared, so a view draws over what is already there.
    if (color)
        glClearColor(color->r * color->a, color->g * color->a, color->b * color->a, color->a);
    glClear(color ? GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT : GL_DEPTH_BUFFER_BIT);
}

Bitmap ReadPixels(glm::ivec2 size)
{
    Bitmap bitmap(size.x, size.y);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.rgba.data());
    return bitmap;
}

void MakeAlphaStraight(Bitmap& bitmap)
{
    // A stored 64 with alpha 128 gives 64 * 255 / 128 = 127. Pixels of alpha 0 are skipped, as
    // they would divide by zero.
    for (std::size_t at = 0; at < bitmap.rgba.size(); at += 4)
        for (std::size_t channel = at; channel < at + 3 && bitmap.rgba[at + 3] > 0; ++channel)
            bitmap.rgba[channel] =
                static_cast<std::uint8_t>(std::min(bitmap.rgba[channel] * 255 / bitmap.rgba[at + 3], 255));
}
}

struct Renderer::Passes
{
    /// Draws a view into a texture, and leaves that as the place that pixels are read from.
    void DrawInto(const Texture& texture, const View& view, int samples)
    {
        const Framebuffer& framebuffer = FramebufferFor({texture.Width(), texture.Height()}, samples);
        framebuffer.Bind();
        Clear(view.background.value_or(Color::Clear()));
        ScenePass(device, view, framebuffer.Size(), true).Draw();
        framebuffer.ResolveInto(device.NameOf(texture));
    }

    const Framebuffer& FramebufferFor(glm::ivec2 size, int samples)
    {
        const std::tuple key(size.x, size.y, samples);
        // A fourth combination of size and samples empties the whole store first, so resizing does
        // not pile up framebuffers. A reference from an earlier call may then dangle.
        if (!framebuffers.contains(key) && framebuffers.size() >= MostKeptFramebuffers)
            framebuffers.clear();
        return framebuffers.try_emplace(key, size, samples).first->second;
    }

    /// Gives up multisampling for good once slow frames clearly outnumber quick ones; a few from loading do not.
    void WatchPace()
    {
        const auto now = Clock::now();
        const bool slow = now - std::exchange(lastFrame, now) > SlowFrame;
        // Quick frames count back down, but not below zero: 40 slow frames among 9 quick ones can
        // reach 31, which switches multisampling off.
        slowFrames = std::max(slowFrames + (slow ? 1 : -1), 0);
        if (slowFrames > SlowFramesBorne)
            frameSamples = 0;
    }

    Device device;
    CanvasPass canvas{device};
    std::map<std::tuple<int, int, int>, Framebuffer> framebuffers;

    int frameSamples = Samples; ///< For views that are drawn every frame.
    int slowFrames = 0;
    Clock::time_point lastFrame;
    TexturePtr smoothedView;
};

Renderer::Renderer(Window& window) : window(window)
{
    window.MakeCurrent();
    passes = std::make_unique<Passes>();
}

Renderer::~Renderer()
{
    // The passes are destroyed after this body, and deleting OpenGL objects needs their context to
    // be current.
    window.MakeCurrent();
}

void Renderer::BindWindow()
{
    window.MakeCurrent();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, window.PixelSize().x, window.PixelSize().y);
}

void Renderer::BeginFrame(Color background)
{
    BindWindow();
    passes->device.CollectGarbage();
    passes->device.stats = {};
    if (!window.IsOffscreen())
        passes->WatchPace();
    Clear(background.WithAlpha(1));
}

void Renderer::Draw(const View& view)
{
    BindWindow();
    const glm::ivec2 size = window.PixelSize();
    if (view.target)
        return passes->DrawInto(*view.target, view, passes->frameSamples);
    if (passes->frameSamples == 0 || view.items.empty())
    {
        Clear(view.background);
        return ScenePass(passes->device, view, size, false).Draw();
    }

    // Only the scene is multisampled: the user interface smooths its own edges.
    TexturePtr& picture = passes->smoothedView;
    if (!picture || picture->Size() != Vec2(size))
        picture = Texture::RenderTarget(size.x, size.y);
    passes->DrawInto(*picture, view, passes->frameSamples);
    DrawList list;
    list.Begin(size, 1);
    list.Image({{0, 0}, size}, picture);
    Draw(list);
}

void Renderer::Draw(const DrawList& list)
{
    BindWindow();
    passes->canvas.Draw(list);
}

FrameStats Renderer::Stats() const
{
    return passes->device.stats;
}

Bitmap Renderer::ReadFrame()
{
    BindWindow();
    Bitmap frame = ReadPixels(window.PixelSize());
    const auto row = [&](int y) { return frame.rgba.begin() + 4L * frame.width * y; };
    // OpenGL reads the bottom row first. Rows are swapped in pairs, so of five rows the middle one
    // stays.
    for (int y = 0; y < frame.height / 2; ++y)
        std::swap_ranges(row(y), row(y + 1), row(frame.height - 1 - y));
    return frame;
}

Bitmap Renderer::Capture(const View& view, glm::ivec2 size)
{
    window.MakeCurrent();
    passes->device.CollectGarbage();
    const TexturePtr picture = Texture::RenderTarget(size.x, size.y);
    // Takes the full `Samples` even after slow frames have turned multisampling off elsewhere.
    passes->DrawInto(*picture, view, Samples);
    Bitmap bitmap = ReadPixels(picture->Size());
    MakeAlphaStraight(bitmap);
    return bitmap;
}
}
