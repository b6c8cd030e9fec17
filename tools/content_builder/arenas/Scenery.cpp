/*
 * Reads an arena's XML and bakes it into a model whose lighting is stored in the vertex colours.
 * Named pieces are gathered first, then the arena's elements are walked: each one derives its own
 * scope from its parent's, and is then read as a solid, a light, a patch, a group, a repeat or the
 * use of a piece. Solids collect by picture, while lights and patches wait in lists. Lighting is
 * worked out in Bake, after the whole walk, so a light also reaches solids that come before it in
 * the source.
 */
#include "content_builder/arenas/Scenery.hpp"

#include "base/Random.hpp"
#include "content_builder/arenas/Region.hpp"
#include "content_builder/arenas/Solids.hpp"
#include "content_builder/frame/Sources.hpp"
#include "content_builder/frame/Svg.hpp"
#include "content_builder/mesh/Colour.hpp"
#include "content_builder/mesh/Formula.hpp"

#include <fmt/format.h>
#include <glm/gtc/matrix_transform.hpp>
#include <pugixml.hpp>
#include <sstream>

namespace Ferrowind::Builder
{
namespace
{
/// What an element takes over from those round it.
struct Scope
{
    // Leads from the element's own space to the arena's.
    glm::mat4 placement{1};
    glm::vec3 colour{1};
    bool glows = false;
    // Numbers that formulas may name; `parameters` holds text that is put in before a formula is
    // worked out.
    Measures measures;
    SvgParameters parameters;
};

/// An element's attributes, with parameters and formulas worked out.
struct Element
{
    std::string Text(const char* name, const char* fallback = "") const
    {
        // The fallback is expanded in the same way as a written value.
        return ExpandSvg(node.attribute(name).as_string(fallback), scope.parameters);
    }

    /// One number stands for all of them.
    template <int Count>
    glm::vec<Count, float> Numbers(const char* name, const char* fallback = "") const
    {
        const std::vector<float> values = EvaluateFormulas(Text(name, fallback), scope.measures);
        if (values.size() != 1 && values.size() != Count)
            throw std::runtime_error(fmt::format("<{}> needs {} numbers for \"{}\"", node.name(), Count, name));
        glm::vec<Count, float> numbers;
        // The remainder repeats a single number: "2" read as three numbers gives 2, 2, 2.
        for (int index = 0; index < Count; ++index)
            numbers[index] = values[index % values.size()];
        return numbers;
    }

    float Number(const char* name, const char* fallback = "") const { return Numbers<1>(name, fallback).x; }

    // "0.5 0 0.4 2" becomes (0.5, 0) and (0.4, 2).
    std::vector<glm::vec2> Pairs(const char* name) const
    {
        const std::vector<float> values = EvaluateFormulas(Text(name), scope.measures);
        std::vector<glm::vec2> pairs;
        for (std::size_t second = 1; second < values.size(); second += 2)
            pairs.emplace_back(values[second - 1], values[second]);
        return pairs;
    }

    pugi::xml_node node;
    // Refers to a scope held elsewhere, so an element must not outlive it.
    const Scope& scope;
};

struct Light
{
    glm::vec3 position;
    glm::vec3 colour;
    float reach; ///< Where it has faded to half; 0 for light that is everywhere.

    glm::vec3 On(const Vertex& vertex) const
    {
        // Light from everywhere still depends on the normal, to set faces apart: one facing up
        // gets 1.0 of the colour, one facing down 0.5.
        if (reach == 0)
            return colour * glm::dot(glm::vec4(vertex.normal, 1), glm::vec4(0.08f, 0.25f, -0.06f, 0.75f));
        // Measured in reaches, so the falloff below gives a half at 1 and a seventeenth at 2.
        const glm::vec3 towards = (position - vertex.position) / reach;
        // Light wraps a little round the edge: a surface side-on to it still gets 0.2.
        const float facing = std::max(glm::dot(glm::normalize(towards), vertex.normal) * 0.8f + 0.2f, 0.f);
        return colour * facing / (1 + std::pow(glm::length(towards), 4.f));
    }
};

/// A sunbeam or a shadow.
struct Patch
{
    Region region;
    // Multiplies the colour that is there; `glare` is then added.
    glm::vec3 gain;
    glm::vec3 glare;
};

class SceneryReader
{
public:
    void ReadPieces(pugi::xml_node root)
    {
        // A later piece replaces an earlier one of the same name.
        for (const pugi::xml_node piece : root.children("Piece"))
            pieces[piece.attribute("name").value()] = piece;
    }

    void ReadChildren(pugi::xml_node parent, const Scope& scope)
    {
        for (const pugi::xml_node child : parent.children())
        {
            // Each child starts from the parent's unchanged scope, so nothing passes between
            // siblings. `inner` has to stay a local, as the second element refers to it.
            const Scope inner = Enter({child, scope});
            Read({child, inner});
        }
    }

    Model Bake()
    {
        Node node{.name = "Scenery"};
        for (auto& [picture, surfaces] : byPicture)
        {
            Shine(surfaces.lit);
            // Joined after the lighting, so that glowing surfaces keep their own colour and no
            // patch falls on them.
            surfaces.lit.Append(surfaces.glowing);
            node.primitives.push_back(
                {ForExport(surfaces.lit), {.name = "scenery", .texture = picture, .unlit = true}});
        }
        return {.nodes = {node}};
    }

private:
    struct Surfaces
    {
        Mesh lit;
        Mesh glowing;
    };

    Scope Enter(const Element& element)
    {
        // Starts as a copy, so whatever the element does not set is inherited.
        Scope scope = element.scope;
        const glm::vec3 turn = glm::radians(element.Numbers<3>("turn", "0"));
        scope.placement = glm::translate(scope.placement, element.Numbers<3>("at", "0"));
        // The position is applied before the turns and the scale, so `at` counts along the
        // parent's axes and is not stretched by the element's own scale. The turns go y, x, z;
        // another order would give different results for combined angles.
        for (const int axis : {1, 0, 2})
            scope.placement = glm::rotate(scope.placement, turn[axis], glm::mat3(1)[axis]);
        scope.placement = glm::scale(scope.placement, element.Numbers<3>("scale", "1"));

        std::istringstream words(element.Text("colour"));
        // Words are split at white space, and one of them is picked for the element.
        std::vector<std::string> colours{std::istream_iterator<std::string>(words), {}};
        if (!colours.empty())
            scope.colour = LinearColour(random.Pick(colours));
        // Shades multiply down the tree, 0.8 inside 0.5 giving 0.4, until an element names a
        // colour and starts afresh.
        scope.colour *= element.Number("shade", "1");
        scope.glows = element.node.attribute("glows").as_bool(scope.glows);
        return scope;
    }

    void Read(const Element& element)
    {
        const std::string_view kind = element.node.name();
        const Scope& scope = element.scope;
        // The default leaves anything up to 100 long as a single cell. Lighting is worked out per
        // vertex, so a large surface needs smaller cells to show a gradient.
        const float cell = element.Number("cell", "100");
        // The built-in names are tried first, so a piece that shares one cannot be used. A Piece
        // element is passed over here, since ReadPieces has already gathered it, and any other
        // name is looked up as a piece.
        if (kind == "Sheet")
            Add(element, Solids::Sheet(element.Numbers<2>("size"), cell, element.Numbers<4>("part", "0 0 1 1")));
        else if (kind == "Box")
            Add(element, Solids::Box(element.Numbers<3>("size"), cell));
        else if (kind == "Lathe")
            Add(element, Solids::Lathe(element.Pairs("profile"), static_cast<int>(element.Number("sides", "8"))));
        else if (kind == "Light")
            lights.push_back({scope.placement[3], scope.colour, element.Number("reach", "0")});
        else if (kind == "Patch")
            patches.push_back({BoxRegion(glm::scale(scope.placement, element.Numbers<3>("size"))), scope.colour,
                               scope.colour * element.Number("glare", "0")});
        else if (kind == "Group")
            ReadChildren(element.node, scope);
        else if (kind == "Repeat")
            Repeat(element);
        else if (kind != "Piece")
            Use(element);
    }

    void Repeat(const Element& element)
    {
        Scope scope = element.scope;
        const float count = element.Number("count");
        for (int index = 0; index < count; ++index)
        {
            // `as` renames the counter, so that an inner repeat need not hide the outer one's.
            scope.measures[element.Text("as", "i")] = static_cast<float>(index);
            // Drawn once a round, so all children of that round share the value.
            scope.measures["jitter"] = random.Range(-1.f, 1.f);
            ReadChildren(element.node, scope);
        }
    }

    void Use(const Element& element)
    {
        const auto piece = pieces.find(element.node.name());
        if (piece == pieces.end())
            throw std::runtime_error(fmt::format("There is no piece called {}", element.node.name()));
        Scope scope = element.scope;
        // The values are expanded in the user's scope, so one attribute cannot refer to another of
        // the same element. Parameters from further out stay visible inside the piece.
        for (const pugi::xml_attribute attribute : element.node.attributes())
            scope.parameters[attribute.name()] = element.Text(attribute.name());
        ReadChildren(piece->second, scope);
    }

    void Add(const Element& element, Mesh mesh)
    {
        const glm::mat4& placement = element.scope.placement;
        // The inverse transpose keeps normals at right angles to their surfaces under an uneven
        // scale.
        const glm::mat3 turnNormal = glm::transpose(glm::inverse(glm::mat3(placement)));
        for (Vertex& vertex : mesh.vertices)
        {
            vertex.position = placement * glm::vec4(vertex.position, 1);
            vertex.normal = glm::normalize(turnNormal * vertex.normal);
            vertex.colour = element.scope.colour;
        }
        Surfaces& surfaces = byPicture[element.Text("picture")];
        (element.scope.glows ? surfaces.glowing : surfaces.lit).Append(mesh);
    }

    void Shine(Mesh& mesh) const
    {
        for (Vertex& vertex : mesh.vertices)
        {
            glm::vec3 received(0);
            for (const Light& light : lights)
                received += light.On(vertex);
            // What stands on the floor is darker at its foot.
            const float open = std::max(glm::smoothstep(-0.5f, 0.5f, vertex.position.y), vertex.normal.y);
            // A wall's vertex at height 0 keeps half its light and one at 0.5 or more all of it; a
            // surface facing straight up is not darkened.
            vertex.colour *= received * open;
        }
        // Runs after the lights, so that a patch scales the light received. Patches that overlap
        // take effect in the order they were read.
        for (const Patch& patch : patches)
            Recolour(mesh, patch.region, [&](glm::vec3 colour) { return colour * patch.gain + patch.glare; });
    }

    /// Mirrors the game's space into glTF's, winds each triangle by its normal, and drops those that cannot be seen.
    static Mesh ForExport(Mesh mesh)
    {
        for (Vertex& vertex : mesh.vertices)
        {
            vertex.position.x *= -1;
            vertex.normal.x *= -1;
            // Lights and glare can add up to more than 1.
            vertex.colour = glm::min(vertex.colour, 1.f);
        }
        // The triangles are added again one by one, because the solids do not settle their winding
        // and mirroring reverses it.
        const std::vector<std::uint32_t> indices = std::exchange(mesh.indices, {});
        for (std::size_t first = 0; first < indices.size(); first += 3)
        {
            const Vertex& a = mesh.vertices[indices[first]];
            const glm::vec3 front = glm::cross(mesh.vertices[indices[first + 1]].position - a.position,
                                               mesh.vertices[indices[first + 2]].position - a.position);
            // Undersides near the floor go, while a ceiling, which also faces down, is kept by its
            // height.
            const bool facesFloor = a.normal.y < -0.99f && a.position.y < 0.7f;
            const bool flip = glm::dot(front, a.normal) < 0;
            // The length test drops triangles without area, such as those where a lathe's profile
            // meets the axis.
            if (!facesFloor && glm::length(front) > 1e-7f)
                mesh.AddTriangle(indices[first], indices[first + (flip ? 2 : 1)], indices[first + (flip ? 1 : 2)]);
        }
        mesh.DropUnusedVertices();
        return mesh;
    }

    std::map<std::string, pugi::xml_node> pieces;
    std::map<std::string, Surfaces> byPicture;
    std::vector<Light> lights;
    std::vector<Patch> patches;
    // The fixed seed makes a source bake the same way each time. Draws follow reading order, so a
    // new Repeat shifts the ones after it.
    Random random{1};
};

pugi::xml_document ReadXml(const std::filesystem::path& file)
{
    pugi::xml_document document;
    // The parser copies the text, so the temporary string may go.
    if (const pugi::xml_parse_result result = document.load_string(ReadSource(file).c_str()); !result)
        throw SourceError(file, result.description());
    return document;
}
}

Model BuildScenery(const std::filesystem::path& file, const std::filesystem::path& props)
{
    // The reader keeps handles into both documents, so they must live until it is done.
    const pugi::xml_document shared = ReadXml(props);
    const pugi::xml_document arena = ReadXml(file);
    SceneryReader reader;
    // Shared pieces go in first, which lets an arena replace one with its own.
    reader.ReadPieces(shared.document_element());
    reader.ReadPieces(arena.document_element());
    reader.ReadChildren(arena.document_element(), {});
    return reader.Bake();
}
}
