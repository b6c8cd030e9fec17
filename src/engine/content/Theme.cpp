/*
 * Turns theme and template XML into finished node trees. Load fills the shared library and the
 * colour table, so it has to run before an Expand that relies on them. Expand parses its text,
 * gathers the file's own styles and definitions in a library laid over the shared one, and builds
 * the result recursively. ExpandNode handles one element, ExpandAll a list of children, and
 * ExpandUse an element that stands for a definition or another file.
 */
#include "engine/content/Theme.hpp"

#include "base/Numbers.hpp"
#include "base/Strings.hpp"

#include <fmt/format.h>
#include <pugixml.hpp>

namespace Ferrowind
{
namespace
{
// The root is at depth 0, so 64 still passes and 65 fails. ApplyStyles counts its chain of styles
// against the same limit.
constexpr int deepestNesting = 64;

using Parameters = std::map<std::string, std::string>;

/// Reads XML into nodes that know their line.
class XmlReader
{
public:
    // Both views are borrowed, so the text must outlive the reader. Callers that pass a fresh
    // string call Read in the same expression, which keeps it alive.
    XmlReader(std::string_view xml, std::string_view fileName) : xml(xml), fileName(fileName) {}

    TemplateNode Read()
    {
        pugi::xml_document document;
        if (const auto result = document.load_buffer(xml.data(), xml.size()); !result)
            throw std::runtime_error(fmt::format("{}: {}", PlaceOf(result.offset), result.description()));
        return Convert(document.document_element());
    }

private:
    /// Offsets come in rising order, so the lines are counted only once.
    std::string PlaceOf(std::ptrdiff_t offset)
    {
        for (; counted < std::min(offset, std::ssize(xml)); ++counted)
            line += xml[counted] == '\n';
        return fmt::format("{}:{}", fileName, line);
    }

    TemplateNode Convert(pugi::xml_node element)
    {
        // The place is taken before the children are converted, because PlaceOf cannot go back to
        // an earlier line.
        TemplateNode node{element.name(), PlaceOf(element.offset_debug())};
        for (const pugi::xml_attribute attribute : element.attributes())
            node.attributes.push_back({attribute.name(), attribute.value()});
        for (const pugi::xml_node child : element.children())
        {
            // The parser's defaults already drop comments and the whitespace between elements, so
            // indentation does not end up here.
            if (child.type() != pugi::node_element)
                node.Fail("text belongs in an attribute");
            node.children.push_back(Convert(child));
        }
        return node;
    }

    std::string_view xml;
    std::string_view fileName;
    std::ptrdiff_t counted = 0;
    int line = 1;
};

const std::string& Require(const TemplateNode& node, std::string_view attribute)
{
    const std::string* value = node.Find(attribute);
    if (!value)
        node.Fail(fmt::format("needs the attribute {}", attribute));
    return *value;
}

bool IsDeclaration(const TemplateNode& node)
{
    // These give no node of their own. Declare collects them only from the direct children of a
    // root; ExpandAll skips them at every level.
    return node.element == "Style" || node.element == "Define" || node.element == "Import";
}

/// Replaces each "{name}". An attribute that this leaves empty counts as not written.
void Substitute(TemplateNode& node, const Parameters& parameters)
{
    for (auto& attribute : node.attributes)
    {
        // An attribute written as "" holds no brace and so stays. Only one that becomes empty
        // through a parameter is removed, as with "{tint}" when tint is empty.
        if (!Strings::Contains(attribute.value, "{"))
            continue;
        for (const auto& [name, value] : parameters)
            attribute.value = Strings::Replace(attribute.value, "{" + name + "}", value);
        if (attribute.value.empty())
            attribute.name.clear();
    }
    std::erase_if(node.attributes, [](const auto& attribute) { return attribute.name.empty(); });
    for (TemplateNode& child : node.children)
        Substitute(child, parameters);
}

/// Puts `content` in the place of the first <Slot/>, and tells whether there was one.
bool FillSlot(TemplateNode& node, const std::vector<TemplateNode>& content)
{
    for (auto child = node.children.begin(); child != node.children.end(); ++child)
    {
        if (child->element == "Slot")
        {
            // This invalidates `child`, so the search has to end here. With no content the slot
            // simply disappears.
            node.children.insert(node.children.erase(child), content.begin(), content.end());
            return true;
        }
        if (FillSlot(*child, content))
            return true;
    }
    return false;
}

/// The values of "{index}": those listed in `each`, or `count` numbers from 0.
std::vector<std::string> RepeatValues(const TemplateNode& repeat)
{
    if (const std::string* each = repeat.Find("each"))
        return Strings::Words(*each);
    const auto count = Numbers::ParseInteger(Require(repeat, "count"));
    if (!count)
        repeat.Fail("the count is no number");
    std::vector<std::string> values;
    // A negative count would become a huge size without the clamp. It gives no values, while 3
    // gives "0", "1" and "2".
    values.reserve(static_cast<std::size_t>(std::max<std::int64_t>(*count, 0)));
    for (int index = 0; index < *count; ++index)
        values.push_back(std::to_string(index));
    return values;
}
}

const TemplateNode* Theme::Library::Find(const std::string& key) const
{
    // Inner entries hide outer ones with the same key. The keys start with the kind, so a style
    // and a definition may share a name.
    const auto entry = entries.find(key);
    return entry != entries.end() ? &entry->second : outer ? outer->Find(key) : nullptr;
}

void Theme::Load(std::string_view address)
{
    const TemplateNode root = XmlReader(reader(address), address).Read();
    Declare(root, shared);
    for (const TemplateNode& node : root.children)
    {
        if (IsDeclaration(node))
            continue;
        const auto color = node.element == "Color" ? Color::Parse(Require(node, "value")) : std::nullopt;
        if (!color)
            node.Fail("this is no colour, style or definition");
        colors[Require(node, "name")] = *color;
    }
}

std::optional<Color> Theme::FindColor(std::string_view name) const
{
    const auto color = colors.find(name);
    return color == colors.end() ? std::nullopt : std::optional(color->second);
}

TemplateNode Theme::Expand(std::string_view xml, std::string_view fileName) const
{
    return ExpandFile(XmlReader(xml, fileName).Read(), 0);
}

TemplateNode Theme::ExpandFile(const TemplateNode& root, int depth) const
{
    // The outer library is the shared one, even when another file uses this one, so the
    // declarations of that other file are not seen here.
    Library own{&shared};
    Declare(root, own);
    return ExpandNode(root, own, depth);
}

void Theme::Declare(const TemplateNode& parent, Library& library) const
{
    // A later entry replaces an earlier one with the same key, and an import counts at the point
    // where it stands. A style with "for" is stored only as the default of that element.
    for (const TemplateNode& node : parent.children)
    {
        if (node.element == "Import")
            Declare(ReadReferenced(node), library);
        else if (const std::string* element = node.element == "Style" ? node.Find("for") : nullptr)
            library.entries["Default " + *element] = node;
        else if (IsDeclaration(node))
            library.entries[node.element + " " + Require(node, "name")] = node;
    }
}

TemplateNode Theme::ReadReferenced(const TemplateNode& reference) const
{
    // This stays outside the try, so that a missing "src" is not reported twice. Failures inside
    // it gain the place of the reference.
    const std::string& address = Require(reference, "src");
    try
    {
        return XmlReader(reader(address), address).Read();
    }
    catch (const std::exception& failure)
    {
        reference.Fail(failure.what());
    }
}

TemplateNode Theme::ExpandNode(const TemplateNode& node, const Library& library, int depth) const
{
    if (depth > deepestNesting)
        node.Fail("this contains itself");
    // Definitions come before plain elements, so one may take over an element's name. If its body
    // then uses that name, it expands itself until the depth check stops it.
    if (node.element == "Use" || library.Find("Define " + node.element))
        return ExpandUse(node, library, depth);

    // Attributes are appended and never merged: a default width of 1, a named style's 3 and the
    // node's own 5 end up as three entries in that order.
    TemplateNode result{node.element, node.place};
    if (const TemplateNode* defaults = library.Find("Default " + node.element))
        ApplyStyles(*defaults, library, result);
    ApplyStyles(node, library, result);
    result.children = ExpandAll(node.children, library, depth + 1);
    return result;
}

std::vector<TemplateNode> Theme::ExpandAll(const std::vector<TemplateNode>& nodes, const Library& library,
                                           int depth) const
{
    std::vector<TemplateNode> expanded;
    for (const TemplateNode& node : nodes)
    {
        if (node.element == "Repeat")
            for (const std::string& value : RepeatValues(node))
            {
                // Each value needs a fresh copy, as substitution uses up the placeholders. It also
                // reaches a nested Repeat, whose count may thus come from the outer index.
                TemplateNode copy = node;
                Substitute(copy, {{"index", value}});
                std::ranges::move(ExpandAll(copy.children, library, depth), std::back_inserter(expanded));
            }
        else if (!IsDeclaration(node))
            expanded.push_back(ExpandNode(node, library, depth));
    }
    return expanded;
}

TemplateNode Theme::ExpandUse(const TemplateNode& use, const Library& library, int depth) const
{
    Parameters parameters;
    TemplateNode result;
    if (const TemplateNode* definition = library.Find("Define " + use.element))
    {
        if (definition->children.size() != 1)
            definition->Fail("needs one element inside");
        // The definition's attributes are its parameters, with their values as defaults. With
        // gap="4" there, a use with gap="8" width="10" puts 8 for "{gap}", and width goes to the
        // root. "name" is no parameter, so a use may pass one on.
        for (const auto& parameter : definition->attributes)
            if (const std::string* given = use.Find(parameter.name); parameter.name != "name")
                parameters[parameter.name] = given ? *given : parameter.value;
        TemplateNode body = definition->children.front();
        // Parameters are filled in before expansion, so they can also supply style names or the
        // count of a Repeat.
        Substitute(body, parameters);
        result = ExpandNode(body, library, depth + 1);
    }
    else
    {
        // Creates the entry, so that "src" counts as a parameter below and stays off the root.
        parameters["src"];
        result = ExpandFile(ReadReferenced(use), depth + 1);
    }

    // What is not a parameter goes to the root.
    TemplateNode written{use.element, use.place, use.attributes};
    std::erase_if(written.attributes, [&](const auto& attribute) { return parameters.contains(attribute.name); });
    // The attributes added by this use are marked one step further out than the last one present:
    // after a 0 they get 1, and those of a use around this one get 2.
    const std::size_t inherited = result.attributes.size();
    const int distance = inherited == 0 ? 1 : result.attributes.back().distance + 1;
    ApplyStyles(written, library, result);
    for (std::size_t index = inherited; index < result.attributes.size(); ++index)
        result.attributes[index].distance = distance;
    result.place = use.place;

    // The content is expanded with the library of the place that wrote it, and the definition's
    // parameters are not filled in there. A Slot within it survives for an enclosing definition to
    // fill.
    const std::vector<TemplateNode> content = ExpandAll(use.children, library, depth + 1);
    if (!FillSlot(result, content))
        result.children.insert(result.children.end(), content.begin(), content.end());
    return result;
}

void Theme::ApplyStyles(const TemplateNode& node, const Library& library, TemplateNode& result, int depth)
{
    if (const std::string* names = node.Find("style"))
        for (const std::string& name : Strings::Words(*names))
        {
            const TemplateNode* style = library.Find("Style " + name);
            // Styles that name each other in a circle also end here, once the chain is too deep.
            if (!style || depth > deepestNesting)
                node.Fail("there is no style " + name);
            ApplyStyles(*style, library, result, depth + 1);
        }
    for (const auto& attribute : node.attributes)
    {
        const bool namesTheStyle = node.element == "Style" && (attribute.name == "name" || attribute.name == "for");
        if (attribute.name != "style" && !namesTheStyle)
            result.attributes.push_back(attribute);
    }
}
}
