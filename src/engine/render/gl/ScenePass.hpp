#pragma once

#include "engine/render/View.hpp"
#include "engine/render/gl/Device.hpp"

namespace Ferrowind
{
/// Draws one view into the current framebuffer: what is solid with its outlines, then what is transparent.
class ScenePass
{
public:
    /// Textures keep their top row first, so a view that becomes one is drawn `upsideDown`.
    ScenePass(Device& device, const View& view, glm::ivec2 size, bool upsideDown);

    void Draw();

private:
    void DrawSurface(const View::Item& item);
    void DrawOutline(const View::Item& item);
    GLuint Prepare(const View::Item& item, const char* fragmentShader, std::string definitions);
    float DepthOf(const View::Item& item) const;

    Device& device;
    const View& view;
    glm::ivec2 size;
    bool upsideDown;
};
}
