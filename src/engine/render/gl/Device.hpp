#pragma once

#include "engine/render/Mesh.hpp"
#include "engine/render/Renderer.hpp"

#include <GLES3/gl3.h>

#include <functional>
#include <initializer_list>
#include <map>

namespace Ferrowind
{
class GlyphAtlas;

/// One field of a vertex; its place in the list is its location in the shader.
struct VertexAttribute
{
    GLint count;
    GLenum type;
    bool normalized;
    std::size_t offset;
};

/// A vertex array with its two buffers.
struct Geometry
{
    static Geometry Create(std::size_t vertexSize, std::initializer_list<VertexAttribute> attributes);

    template <class Vertex>
    void Fill(const std::vector<Vertex>& vertices, const std::vector<std::uint32_t>& indices, GLenum usage) const
    {
        glBindVertexArray(array);
        glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
        glBufferData(GL_ARRAY_BUFFER, vertices.size() * sizeof(Vertex), vertices.data(), usage);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(std::uint32_t), indices.data(), usage);
    }

    GLuint array = 0;
    GLuint buffers[2] = {};
};

/// What the passes share of one OpenGL context: its copies of textures and meshes, its programs and the counts.
/// Whatever is still on the device at the end goes with the context.
class Device
{
public:
    enum class Wrap
    {
        Clamp,
        Repeat,
    };

    Device();

    /// Makes current the program of these two sources, building it at its first use. Its samplers `textures[]` read
    /// the units from 0 on.
    GLuint Use(const char* vertexSource, const char* fragmentSource, const std::string& definitions);

    /// A null texture binds plain white.
    void Bind(int unit, const TexturePtr& texture, Wrap wrap);
    void Bind(int unit, GlyphAtlas& atlas);
    void Bind(const Mesh& mesh);
    GLuint NameOf(const Texture& texture);

    void DrawTriangles(std::size_t indexCount);

    /// Frees the copies whose owners have gone.
    void CollectGarbage();

    FrameStats stats;

private:
    struct Copy;
    using Garbage = std::vector<std::function<void()>>;

    /// The owner's copy on this device, and whether it is new and so has yet to be filled.
    std::pair<Copy&, bool> CopyIn(std::unique_ptr<DeviceCopy>& slot);

    std::shared_ptr<Garbage> garbage = std::make_shared<Garbage>();
    std::map<std::tuple<const char*, const char*, std::string>, GLuint> programs;
    GLuint samplers[2] = {};
    GLuint white = 0;
};
}
