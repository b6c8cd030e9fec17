#pragma once

#include "content_builder/mesh/Formula.hpp"
#include "content_builder/mesh/Shape.hpp"

#include <filesystem>
#include <memory>

namespace Ferrowind::Builder
{
/// A piece of a shape that is meshed and painted by itself.
struct SculpturePart
{
    Shape shape;
    std::size_t triangles = 0;
    float cell = 0;
    std::string paint;
};

/// The named shapes of some XML sources, which docs/fighters.md describes. Faults are reported with file and line.
class Sculptures
{
public:
    explicit Sculptures(const std::vector<std::filesystem::path>& files);

    Shape Find(const std::string& name, const Measures& measures) const;
    /// The `Part` elements of a shape.
    std::vector<SculpturePart> Parts(const std::string& name, const Measures& measures) const;
    /// The points of a `Path` element, in metres.
    std::vector<glm::vec3> Path(const std::string& name, const Measures& measures) const;

    struct Library;

private:
    std::shared_ptr<const Library> library;
};
}
