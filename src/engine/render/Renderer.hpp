#pragma once

#include "engine/render/Bitmap.hpp"

#include <memory>

namespace Ferrowind
{

class DrawList;
class Window;
struct View;

struct FrameStats
{
    int drawCalls = 0;
    int triangles = 0;
};

/// Draws into a window, which must outlive it. A frame is `BeginFrame`, the cameras' views, the user interface's
/// draw list, and then `Window::Present` or `ReadFrame`.
class Renderer
{
public:
    /// Throws a `std::runtime_error` whose text is one sentence for the player.
    explicit Renderer(Window& window);
    ~Renderer();

    void BeginFrame(Color background);

    /// Draws what a camera sees into its target texture, or else into the window.
    void Draw(const View& view);
    void Draw(const DrawList& list);

    /// Counted since `BeginFrame`.
    FrameStats Stats() const;

    Bitmap ReadFrame();

    /// Draws a view into a picture of its own, at any time.
    Bitmap Capture(const View& view, glm::ivec2 size);

private:
    struct Passes;

    void BindWindow();

    Window& window;
    std::unique_ptr<Passes> passes;
};

}
