/*
 * Draws into renderbuffers, which can be multisampled but not sampled as textures, and resolves
 * the colour into a texture on demand.
 */
#include "engine/render/gl/Framebuffer.hpp"

namespace Ferrowind
{
Framebuffer::Framebuffer(glm::ivec2 size, int samples) : size(size)
{
    glGenFramebuffers(2, framebuffers);
    glGenRenderbuffers(2, buffers);
    // Attaching acts on the bound framebuffer, so this comes first.
    Bind();
    const auto attach = [&](GLuint buffer, GLenum format, GLenum attachment) {
        glBindRenderbuffer(GL_RENDERBUFFER, buffer);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, buffer);
    };
    attach(buffers[0], GL_RGBA8, GL_COLOR_ATTACHMENT0);
    attach(buffers[1], GL_DEPTH_COMPONENT24, GL_DEPTH_ATTACHMENT);
}

Framebuffer::~Framebuffer()
{
    glDeleteFramebuffers(2, framebuffers);
    glDeleteRenderbuffers(2, buffers);
}

void Framebuffer::Bind() const
{
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffers[0]);
    glViewport(0, 0, size.x, size.y);
}

void Framebuffer::ResolveInto(GLuint texture) const
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[0]);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffers[1]);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    // Resolving a multisampled buffer allows no scaling, hence the equal rectangles.
    glBlitFramebuffer(0, 0, size.x, size.y, 0, 0, size.x, size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // `glReadPixels` can't read a multisampled framebuffer, so reading moves to the resolved one.
    // Drawing stays there too until the next `Bind`.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffers[1]);
}
}
