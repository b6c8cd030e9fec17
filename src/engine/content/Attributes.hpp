#pragma once

#include "engine/content/Fields.hpp"

#include <fmt/format.h>

namespace Ferrowind
{
/// Reads an element that a behaviour took for itself with `Fields::TakeChildren`. Errors name the element's line.
class Attributes
{
public:
    /// Fails when the element has an attribute that is not among `known`.
    Attributes(const TemplateNode& node, std::initializer_list<std::string_view> known) : node(node)
    {
        for (const TemplateNode::Attribute& attribute : node.attributes)
            if (std::ranges::count(known, attribute.name) == 0)
                node.Fail("there is no attribute " + attribute.name);
    }

    template <class T>
    bool Setting(std::string_view name, T& value) const
    {
        const std::string* text = node.Find(name);
        try
        {
            if (text)
                ParseValue(*text, value);
        }
        catch (const std::exception& failure)
        {
            node.Fail(fmt::format("{}: {}", name, failure.what()));
        }
        return text != nullptr;
    }

    template <class T>
    T Required(std::string_view name) const
    {
        T value{};
        if (!Setting(name, value))
            node.Fail(fmt::format("needs the attribute {}", name));
        return value;
    }

private:
    const TemplateNode& node;
};
}
