#include "content_builder/mesh/Sculptures.hpp"

#include "content_builder/frame/Sources.hpp"
#include "content_builder/mesh/Strap.hpp"

#include <fmt/format.h>
#include <list>
#include <pugixml.hpp>
#include <sstream>

namespace Ferrowind::Builder
{
struct Sculptures::Library
{
    struct Source
    {
        std::filesystem::path file;
        std::string text;
        pugi::xml_document document;

        SourceError ErrorAt(std::ptrdiff_t offset, std::string_view problem) const
        {
            return {file, 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n')), problem};
        }
    };

    pugi::xml_node Named(const std::string& name) const
    {
        const auto found = named.find(name);
        if (found == named.end())
        {
            throw std::runtime_error(fmt::format("nothing is named \"{}\"", name));
        }
        return found->second;
    }

    SourceError ErrorAt(pugi::xml_node node, std::string_view problem) const
    {
        const auto holdsNode = [&](const Source& source) { return source.document == node.root(); };
        return std::ranges::find_if(sources, holdsNode)->ErrorAt(node.offset_debug(), problem);
    }

    std::list<Source> sources;
    std::map<std::string, pugi::xml_node> named;
};

namespace
{
/// One element of a source, with the measures that hold there.
class Element
{
public:
    Element(const Sculptures::Library& library, pugi::xml_node node, Measures inherited)
        : library(library), node(node), measures(std::move(inherited))
    {
        Assign("defaults", false);
        Assign("with", true);
    }

    Shape Build() const
    {
        Shape shape = Basic();
        if (node.attribute("grow"))
        {
            shape = Shapes::Grown(std::move(shape), Length("grow"));
        }
        if (node.attribute("hollow"))
        {
            shape = Shapes::Hollowed(std::move(shape), Length("hollow"));
        }
        const glm::mat4 placement = glm::translate(glm::mat4(1), Triple("at") * Centimetre) *
                                    glm::mat4_cast(glm::quat(glm::radians(Triple("turn")))) *
                                    glm::scale(glm::mat4(1), Triple("scale", 1));
        return placement == glm::mat4(1) ? shape : Shapes::Placed(std::move(shape), placement);
    }

    void CollectParts(std::vector<SculpturePart>& parts) const
    {
        constexpr float UsualCell = 0.4f;
        for (const pugi::xml_node child : node.children())
        {
            const Element element(library, child, measures);
            if (element.Is("Use"))
            {
                element.Referred("shape").CollectParts(parts);
            }
            else if (element.Number("if", 1) != 0)
            {
                parts.push_back({element.Build(), static_cast<std::size_t>(element.Number("triangles")),
                                 element.Number("cell", UsualCell) * Centimetre, child.attribute("paint").value()});
            }
        }
    }

    /// An attribute's numbers in groups of so many.
    template <int Count>
    std::vector<glm::vec<Count, float>> Groups(const char* attribute) const
    {
        const std::vector<float> numbers = Evaluate(node.attribute(attribute).value());
        if (numbers.size() < 2 * Count || numbers.size() % Count != 0)
        {
            throw library.ErrorAt(node, fmt::format("{} needs two or more groups of {} numbers", attribute, Count));
        }
        std::vector<glm::vec<Count, float>> groups(numbers.size() / Count);
        for (std::size_t index = 0; index < numbers.size(); ++index)
        {
            groups[index / Count][index % Count] = numbers[index];
        }
        return node.attribute("smooth") ? SmoothCurve(groups, static_cast<int>(Number("smooth"))) : groups;
    }

private:
    bool Is(std::string_view name) const { return name == node.name(); }

    std::vector<float> Evaluate(std::string_view formulas) const
    try
    {
        return EvaluateFormulas(formulas, measures);
    }
    catch (const std::exception& error)
    {
        throw library.ErrorAt(node, error.what());
    }

    void Assign(const char* attribute, bool replace)
    {
        std::istringstream assignments(node.attribute(attribute).value());
        std::string name;
        std::string formula;
        while (std::getline(assignments >> std::ws, name, '=') && assignments >> formula)
        {
            if (replace || !measures.contains(name))
            {
                measures[name] = Evaluate(formula).at(0);
            }
        }
    }

    /// One number stands for three equal ones.
    glm::vec3 Triple(const char* attribute, float fallback = 0) const
    {
        const std::vector<float> numbers = Evaluate(node.attribute(attribute).value());
        switch (numbers.size())
        {
        case 0: return glm::vec3(fallback);
        case 1: return glm::vec3(numbers[0]);
        case 3: return {numbers[0], numbers[1], numbers[2]};
        default: throw library.ErrorAt(node, fmt::format("{} needs one number or three", attribute));
        }
    }

    float Number(const char* attribute, float fallback = 0) const { return Triple(attribute, fallback).x; }
    float Length(const char* attribute) const { return Number(attribute) * Centimetre; }

    Element Referred(const char* attribute) const
    {
        const std::string name = node.attribute(attribute).value();
        if (!library.named.contains(name))
        {
            throw library.ErrorAt(node, fmt::format("no shape is named \"{}\"", name));
        }
        return {library, library.Named(name), measures};
    }

    Shape Basic() const
    {
        const glm::vec3 size = Triple("size") * Centimetre;
        if (Is("Shape") || Is("Group") || Is("Part"))
        {
            std::vector<Stroke> strokes;
            CollectStrokes(strokes);
            return Shapes::Sculpted(std::move(strokes));
        }
        if (Is("Use"))
        {
            return Referred("shape").Build();
        }
        if (Is("Ball"))
        {
            return Shapes::Ellipsoid(size);
        }
        if (Is("Box"))
        {
            return Shapes::Box(size, Length("round"));
        }
        if (Is("Ring"))
        {
            return Shapes::Ring({size.x, size.z}, {Length("thickness") / 2, size.y});
        }
        if (Is("Limb"))
        {
            return Shapes::Limb(Beads());
        }
        if (Is("Prism"))
        {
            return Shapes::Prism(Outline(), Length("depth"));
        }
        if (Is("Folds"))
        {
            return Shapes::Waves({size, Length("depth"), Length("spacing"), Number("spokes"), Number("wander")});
        }
        if (Is("Lumps"))
        {
            return Shapes::Lumps(size.x, Length("depth"));
        }
        throw library.ErrorAt(node, fmt::format("<{}> is no shape", node.name()));
    }

    std::vector<glm::vec2> Outline() const
    {
        std::vector<glm::vec2> outline = Groups<2>("outline");
        for (glm::vec2& corner : outline)
        {
            corner *= Centimetre;
        }
        return outline;
    }

    std::vector<Bead> Beads() const
    {
        const Field ground = node.attribute("on") ? Referred("on").Build().distance : nullptr;
        std::vector<Bead> beads;
        for (const glm::vec4 group : Groups<4>("path"))
        {
            beads.push_back({ground ? PlaceOn(ground, group) : glm::vec3(group) * Centimetre, group.w * Centimetre});
        }
        return beads;
    }

    /// The point at a longitude, latitude and height over a shape. The poles are above and below, or at the ears.
    glm::vec3 PlaceOn(const Field& ground, glm::vec3 place) const
    {
        const glm::vec2 angles = glm::radians(glm::vec2(place));
        glm::vec3 direction(std::sin(angles.x) * std::cos(angles.y), std::sin(angles.y),
                            std::cos(angles.x) * std::cos(angles.y));
        if (node.attribute("poles").value() == std::string_view("sides"))
        {
            std::swap(direction.x, direction.y);
        }
        return SurfaceFrom(ground, glm::vec3(0), direction) + direction * place.z * Centimetre;
    }

    Stroke::Kind Kind() const
    {
        const std::string_view operation = node.attribute("op").as_string("add");
        if (Is("Folds") || Is("Lumps"))
        {
            return Stroke::Kind::Displace;
        }
        if (operation != "add" && operation != "carve" && operation != "clip")
        {
            throw library.ErrorAt(node, "op must be add, carve or clip");
        }
        return operation == "add" ? Stroke::Kind::Add : operation == "carve" ? Stroke::Kind::Carve : Stroke::Kind::Clip;
    }

    void CollectStrokes(std::vector<Stroke>& strokes) const
    {
        for (const pugi::xml_node child : node.children())
        {
            const Element element(library, child, measures);
            if (element.Number("if", 1) == 0)
            {
                continue;
            }
            element.Is("Repeat") ? element.Repeat(strokes) : element.AddAsStroke(strokes);
        }
    }

    void AddAsStroke(std::vector<Stroke>& strokes) const
    {
        Stroke stroke{Build(), Kind(), Length("blend")};
        strokes.push_back(stroke);
        if (node.attribute("mirror").as_bool())
        {
            stroke.shape = Shapes::Placed(std::move(stroke.shape), glm::scale(glm::mat4(1), {-1, 1, 1}));
            strokes.push_back(std::move(stroke));
        }
    }

    void Repeat(std::vector<Stroke>& strokes) const
    {
        const int count = static_cast<int>(Number("count"));
        Element round = *this;
        for (int index = 0; index < count; ++index)
        {
            round.measures["i"] = static_cast<float>(index);
            round.measures["t"] = 2.0f * static_cast<float>(index) / static_cast<float>(std::max(count - 1, 1)) - 1;
            round.measures["odd"] = static_cast<float>(index % 2);
            round.measures["jitter"] = 2 * glm::fract(0.31f + 0.618f * static_cast<float>(index)) - 1;
            round.CollectStrokes(strokes);
        }
    }

    const Sculptures::Library& library;
    pugi::xml_node node;
    Measures measures;
};
}

Sculptures::Sculptures(const std::vector<std::filesystem::path>& files)
{
    const auto loaded = std::make_shared<Library>();
    for (const auto& file : files)
    {
        Library::Source& source = loaded->sources.emplace_back();
        source.file = file;
        source.text = ReadSource(file);
        if (const auto result = source.document.load_string(source.text.c_str()); !result)
        {
            throw source.ErrorAt(result.offset, result.description());
        }
        for (const pugi::xml_node node : source.document.document_element().children())
        {
            if (!loaded->named.emplace(node.attribute("name").value(), node).second)
            {
                throw source.ErrorAt(node.offset_debug(), "this name is taken");
            }
        }
    }
    library = loaded;
}

Shape Sculptures::Find(const std::string& name, const Measures& measures) const
{
    return Element(*library, library->Named(name), measures).Build();
}

std::vector<SculpturePart> Sculptures::Parts(const std::string& name, const Measures& measures) const
{
    std::vector<SculpturePart> parts;
    Element(*library, library->Named(name), measures).CollectParts(parts);
    return parts;
}

std::vector<glm::vec3> Sculptures::Path(const std::string& name, const Measures& measures) const
{
    std::vector<glm::vec3> points = Element(*library, library->Named(name), measures).Groups<3>("points");
    for (glm::vec3& point : points)
    {
        point *= Centimetre;
    }
    return points;
}
}
