/*
 * Keeps the OpenGL side of textures, glyph atlases and meshes, and the state that the passes
 * share. Each such object has a slot for its copy; `CopyIn` finds or replaces the copy, and the
 * caller fills a new one at its first use. A dying copy only queues its names on the device's
 * garbage list, and `CollectGarbage` deletes them later. Apart from that queueing, the work here
 * needs the device's context to be current.
 */
#include "engine/render/gl/Device.hpp"

#include "base/Strings.hpp"
#include "engine/text/GlyphAtlas.hpp"

#include <bit>

namespace Ferrowind
{
namespace
{
// `#version` has to open the text, so the definitions go in after it. Fragment shaders in ES have
// no default precision for floats. A failed compile isn't reported here but makes `Link` fail.
GLuint Compile(GLenum type, const std::string& definitions, const char* source)
{
    const char* parts[] = {"#version 300 es\nprecision highp float;\n", definitions.c_str(), source};
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, std::size(parts), parts, nullptr);
    glCompileShader(shader);
    return shader;
}

GLuint Link(const char* vertexSource, const char* fragmentSource, const std::string& definitions)
{
    const GLuint program = glCreateProgram();
    std::string report;
    char text[1024] = {};
    for (const GLuint shader : {Compile(GL_VERTEX_SHADER, definitions, vertexSource),
                                Compile(GL_FRAGMENT_SHADER, definitions, fragmentSource)})
    {
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        report += text;
        glAttachShader(program, shader);
        // Only marks the shader, which lives on while it is attached to the program.
        glDeleteShader(shader);
    }
    glLinkProgram(program);

    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    glGetProgramInfoLog(program, sizeof text, nullptr, text);
    if (!linked)
        throw std::runtime_error(fmt::format("The graphics driver refuses a shader ({}{}).", report, text));
    return program;
}

// Leaves the texture bound to the active unit, which the callers' next calls rely on.
GLuint NewTexture(GLenum format, int width, int height, bool mipmaps)
{
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // Levels down to a single pixel: 300 by 200 gives 9, with widths 300, 150, 75, 37, 18, 9, 4, 2
    // and 1.
    const int levels = mipmaps ? std::bit_width(static_cast<unsigned>(std::max(width, height))) : 1;
    glTexStorage2D(GL_TEXTURE_2D, levels, format, width, height);
    return name;
}

/// The colours come premultiplied.
GLuint Upload(const Bitmap& bitmap, bool mipmaps)
{
    const GLuint name = NewTexture(GL_RGBA8, bitmap.width, bitmap.height, mipmaps);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, bitmap.width, bitmap.height, GL_RGBA, GL_UNSIGNED_BYTE, bitmap.rgba.data());
    if (mipmaps)
        glGenerateMipmap(GL_TEXTURE_2D);
    return name;
}

// Textures with a single level also work with a mipmapping filter, because immutable storage
// counts as complete with the levels it has.
void ConfigureSampler(GLuint sampler, GLint wrap, GLint minifier)
{
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, wrap);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, minifier);
}
}

// The vertex array remembers the index buffer and each attribute's source, but not the
// `GL_ARRAY_BUFFER` binding. That is why `Fill` binds the vertex buffer again and not the index
// buffer.
Geometry Geometry::Create(std::size_t vertexSize, std::initializer_list<VertexAttribute> attributes)
{
    Geometry geometry;
    glGenVertexArrays(1, &geometry.array);
    glGenBuffers(2, geometry.buffers);
    glBindVertexArray(geometry.array);
    glBindBuffer(GL_ARRAY_BUFFER, geometry.buffers[0]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, geometry.buffers[1]);
    for (GLuint location = 0; const VertexAttribute& attribute : attributes)
    {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location++, attribute.count, attribute.type, attribute.normalized,
                              static_cast<GLsizei>(vertexSize), reinterpret_cast<const void*>(attribute.offset));
    }
    return geometry;
}

/// Its owner may die while another context is current, or none, so it leaves the freeing to its device.
struct Device::Copy : DeviceCopy
{
    ~Copy() override
    {
        // The lock fails once the device has gone; the names then go with its context. They are
        // captured by value because this copy won't exist when the function runs.
        if (const auto list = garbage.lock())
            list->push_back([texture = texture, geometry = geometry] {
                // OpenGL ignores the name 0, so one function serves copies that hold only a
                // texture or only geometry.
                glDeleteTextures(1, &texture);
                glDeleteVertexArrays(1, &geometry.array);
                glDeleteBuffers(2, geometry.buffers);
            });
    }

    std::weak_ptr<Garbage> garbage;
    GLuint texture = 0;
    Geometry geometry;
    int version = -1;
};

Device::Device()
{
    const std::string name = Strings::Lower(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // On a software renderer the filter reads one mipmap level instead of blending two, which
    // halves the texel reads.
    const bool software = Strings::Contains(name, "llvmpipe") || Strings::Contains(name, "soft");

    const GLint minifier = software ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR;
    glGenSamplers(2, samplers);
    ConfigureSampler(samplers[static_cast<int>(Wrap::Clamp)], GL_CLAMP_TO_EDGE, minifier);
    ConfigureSampler(samplers[static_cast<int>(Wrap::Repeat)], GL_REPEAT, minifier);
    // The atlas has one byte to a pixel, so its rows need not fill the default alignment of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // For premultiplied colours: half-opaque red (0.5, 0, 0, 0.5) over white gives (1, 0.5, 0.5).
    // A source with alpha 0 is purely added.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DITHER);
    white = Upload(Bitmap(1, 1, Color::White()), false);
}

// The sources are keyed by address, not by text, so callers must pass the same pointers each time
// to find a program again.
GLuint Device::Use(const char* vertexSource, const char* fragmentSource, const std::string& definitions)
{
    // A new entry starts as 0 and stays so if `Link` throws, so the next call tries again.
    GLuint& program = programs[{vertexSource, fragmentSource, definitions}];
    const bool isNew = program == 0;
    if (isNew)
        program = Link(vertexSource, fragmentSource, definitions);
    glUseProgram(program);
    // Set once, since a program keeps its uniforms. Slots that the program lacks have location -1,
    // which OpenGL ignores.
    for (GLint unit = 0; isNew && unit < 8; ++unit)
        glUniform1i(glGetUniformLocation(program, fmt::format("textures[{}]", unit).c_str()), unit);
    return program;
}

std::pair<Device::Copy&, bool> Device::CopyIn(std::unique_ptr<DeviceCopy>& slot)
{
    // The garbage list also tells whose copy this is. One from another device, or from one that
    // has gone, is replaced, and its destructor queues its names on its own device's list if that
    // still exists.
    if (slot && static_cast<Copy&>(*slot).garbage.lock() == garbage)
        return {static_cast<Copy&>(*slot), false};
    auto copy = std::make_unique<Copy>();
    copy->garbage = garbage;
    slot = std::move(copy);
    return {static_cast<Copy&>(*slot), true};
}

GLuint Device::NameOf(const Texture& texture)
{
    const auto [copy, isNew] = CopyIn(texture.deviceCopy);
    if (isNew)
        copy.texture = Upload(texture.DevicePixels(), !texture.IsRenderTarget());
    return copy.texture;
}

void Device::Bind(int unit, const TexturePtr& texture, Wrap wrap)
{
    glActiveTexture(GL_TEXTURE0 + unit);
    // The unit has to be active already, because a first use uploads the texture and binds it on
    // the way.
    glBindTexture(GL_TEXTURE_2D, texture ? NameOf(*texture) : white);
    glBindSampler(unit, samplers[static_cast<int>(wrap)]);
}

void Device::Bind(int unit, GlyphAtlas& atlas)
{
    glActiveTexture(GL_TEXTURE0 + unit);
    const auto [copy, isNew] = CopyIn(atlas.deviceCopy);
    if (isNew)
    {
        copy.texture = NewTexture(GL_R8, GlyphAtlas::Side, GlyphAtlas::Side, false);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    }
    glBindTexture(GL_TEXTURE_2D, copy.texture);
    // A sampler left on this unit would override the filter set on the atlas's own texture.
    glBindSampler(unit, 0);
    // Uploads only when the atlas has changed since the last bind, and then only the rows in use.
    // A new copy starts at version -1.
    if (std::exchange(copy.version, atlas.Version()) != atlas.Version())
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::Side, atlas.RowsInUse(), GL_RED, GL_UNSIGNED_BYTE,
                        atlas.Pixels().data());
}

void Device::Bind(const Mesh& mesh)
{
    using Vertex = Mesh::Vertex;
    const auto [copy, isNew] = CopyIn(mesh.deviceCopy);
    if (isNew)
    {
        copy.geometry = Geometry::Create(sizeof(Vertex), {{3, GL_FLOAT, false, offsetof(Vertex, position)},
                                                          {3, GL_FLOAT, false, offsetof(Vertex, normal)},
                                                          {3, GL_FLOAT, false, offsetof(Vertex, hullNormal)},
                                                          {2, GL_FLOAT, false, offsetof(Vertex, uv)},
                                                          {4, GL_UNSIGNED_BYTE, true, offsetof(Vertex, color)},
                                                          {4, GL_UNSIGNED_BYTE, false, offsetof(Vertex, joints)},
                                                          {4, GL_FLOAT, false, offsetof(Vertex, weights)}});
        // Filled once: later changes to the mesh's vectors don't reach an existing copy.
        copy.geometry.Fill(mesh.vertices, mesh.indices, GL_STATIC_DRAW);
    }
    glBindVertexArray(copy.geometry.array);
}

void Device::DrawTriangles(std::size_t indexCount)
{
    // Draws from the bound vertex array; the null pointer means offset 0 in its index buffer.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indexCount), GL_UNSIGNED_INT, nullptr);
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(indexCount / 3);
}

void Device::CollectGarbage()
{
    for (const auto& free : std::exchange(*garbage, {}))
        free();
}
}
