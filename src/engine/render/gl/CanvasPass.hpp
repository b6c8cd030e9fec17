#pragma once

#include "engine/render/DrawList.hpp"
#include "engine/render/gl/Device.hpp"

namespace Ferrowind
{
/// Draws a draw list into the current framebuffer, one call to a batch.
class CanvasPass
{
public:
    explicit CanvasPass(Device& device);

    void Draw(const DrawList& list);

private:
    GLuint Prepare(const DrawList::Batch& batch);

    Device& device;
    Geometry geometry;
};
}
