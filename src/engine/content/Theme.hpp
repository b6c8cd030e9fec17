#pragma once

#include "engine/content/Template.hpp"

#include <map>

namespace Ferrowind
{
/// The named colours, styles and element definitions that templates draw on. It turns XML into finished nodes.
class Theme
{
public:
    /// Gives the XML text at an address.
    using Reader = std::function<std::string(std::string_view address)>;

    explicit Theme(Reader reader) : reader(std::move(reader)) {}

    /// Takes in a <Theme> file, for all templates to use.
    void Load(std::string_view address);

    /// Throws an error that names file and line. `fileName` is for those errors.
    TemplateNode Expand(std::string_view xml, std::string_view fileName) const;

    std::optional<Color> FindColor(std::string_view name) const;

private:
    /// The styles and definitions in sight at one place.
    struct Library
    {
        const TemplateNode* Find(const std::string& key) const;

        const Library* outer = nullptr;
        std::map<std::string, TemplateNode> entries;
    };

    TemplateNode ExpandFile(const TemplateNode& root, int depth) const;
    TemplateNode ExpandNode(const TemplateNode& node, const Library& library, int depth) const;
    std::vector<TemplateNode> ExpandAll(const std::vector<TemplateNode>& nodes, const Library& library,
                                        int depth) const;
    TemplateNode ExpandUse(const TemplateNode& use, const Library& library, int depth) const;
    TemplateNode ReadReferenced(const TemplateNode& reference) const;
    void Declare(const TemplateNode& parent, Library& library) const;

    /// Appends the attributes of the styles that `node` names, and then its own.
    static void ApplyStyles(const TemplateNode& node, const Library& library, TemplateNode& result, int depth = 0);

    Reader reader;
    Library shared;
    std::map<std::string, Color, std::less<>> colors;
};
}
