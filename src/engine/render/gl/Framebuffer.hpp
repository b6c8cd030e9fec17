#pragma once

#include "engine/Math.hpp"

#include <GLES3/gl3.h>

namespace Ferrowind
{
/// A colour and a depth buffer to draw a view into, multisampled when asked. It must go while its context is current.
class Framebuffer
{
public:
    Framebuffer(glm::ivec2 size, int samples);
    Framebuffer(const Framebuffer&) = delete;
    Framebuffer& operator=(const Framebuffer&) = delete;
    ~Framebuffer();

    glm::ivec2 Size() const { return size; }
    void Bind() const;

    /// Copies the picture into a texture of the same size, from which pixels are then read.
    void ResolveInto(GLuint texture) const;

private:
    glm::ivec2 size;
    GLuint framebuffers[2] = {}; ///< The one drawn into, and the one that holds the texture while resolving.
    GLuint buffers[2] = {};
};
}
