/*
 * Converts attribute text into typed values and records what an element's behaviours have claimed.
 * A setting goes through Take, which finds the text and marks it used, and then to the ParseValue
 * overload for its type, which throws on unsuitable text. Vectors and insets build on the list
 * overload, while theme colours, textures and templates need the current Content. The Usage record
 * is shared by one element's behaviours, so that leftover attributes can be reported afterwards.
 */
#include "engine/content/Fields.hpp"

#include "base/Numbers.hpp"
#include "base/Strings.hpp"
#include "engine/content/Content.hpp"

#include <fmt/ranges.h>

namespace Ferrowind
{
namespace
{
// The name must not be empty, as its first and last bytes are read. "bind" gives 4 * 31 + 98 * 7 +
// 100 = 910, and 910 % 64 is bit 14. Different names can share a bit, so only a clear bit proves
// anything: that the name is absent.
std::uint64_t BitOf(std::string_view name)
{
    const auto mix =
        name.size() * 31 + static_cast<unsigned char>(name.front()) * 7 + static_cast<unsigned char>(name.back());
    return std::uint64_t{1} << (mix % 64);
}

[[noreturn]] void Refuse(std::string_view text, std::string_view expected)
{
    throw std::invalid_argument(fmt::format("\"{}\" is not {}", text, expected));
}

template <class Vector>
void ParseVector(std::string_view text, Vector& value)
{
    std::vector<float> parts;
    ParseValue(text, parts);
    // This also refuses empty text, which would otherwise mean a modulo by zero below. For a Vec3,
    // "2" becomes 2 2 2.
    if (parts.size() != 1 && parts.size() != Vector::length())
        Refuse(text, fmt::format("one number or {}", Vector::length()));
    for (int axis = 0; axis < Vector::length(); ++axis)
        value[axis] = parts[axis % parts.size()];
}
}

void ParseValue(std::string_view text, bool& value)
{
    if (text != "true" && text != "false")
        Refuse(text, "true or false");
    value = text == "true";
}

void ParseValue(std::string_view text, int& value)
{
    const auto number = Numbers::ParseInteger(text);
    if (!number)
        Refuse(text, "a whole number");
    value = static_cast<int>(*number);
}

void ParseValue(std::string_view text, float& value)
{
    const auto number = Numbers::ParseDecimal(text);
    if (!number)
        Refuse(text, "a number");
    value = static_cast<float>(*number);
}

void ParseValue(std::string_view text, std::string& value)
{
    value = text;
}

void ParseValue(std::string_view text, Vec2& value)
{
    ParseVector(text, value);
}

void ParseValue(std::string_view text, Vec3& value)
{
    ParseVector(text, value);
}

void ParseValue(std::string_view text, Insets& value)
{
    std::vector<float> parts;
    ParseValue(text, parts);
    const std::size_t count = parts.size();
    if (count != 1 && count != 2 && count != 4)
        Refuse(text, "one, two or four numbers");
    // The modulo repeats a short list: "8 4" reads parts 0, 1, 0, 1 and gives left 8, top 4, right
    // 8, bottom 4.
    value = {parts[0], parts[1 % count], parts[2 % count], parts[3 % count]};
}

void ParseValue(std::string_view text, Color& value)
{
    const auto slash = text.find('/');
    const std::string_view name = text.substr(0, slash);
    const auto written = Color::Parse(name);
    // A written colour goes before a theme name. In "gold/0.5" the part after the slash then
    // replaces the colour's own alpha.
    value = written ? *written : ThemeColor(name);
    if (slash != std::string_view::npos)
        ParseValue(text.substr(slash + 1), value.a);
}

void ParseValue(std::string_view text, std::shared_ptr<Texture>& value)
{
    value = Content::Current().LoadTexture(text);
}

void ParseValue(std::string_view text, Template& value)
{
    value = Content::Current().LoadTemplate(text);
}

void ParseValue(std::string_view text, std::vector<std::string>& words)
{
    // The list template calls this overload for its words; without it, a list of strings would
    // call itself forever.
    words = Strings::Words(text);
}

std::vector<const TemplateNode*> Fields::TakeChildren(std::string_view element)
{
    usage.childElements.emplace_back(element);
    std::vector<const TemplateNode*> taken;
    for (const TemplateNode& child : node.children)
        if (child.element == element)
            taken.push_back(&child);
    return taken;
}

void Fields::Bind(std::string_view name, Template& field, bool required)
{
    // An attribute fills the field at once. The slot keeps `source` so that a <Template> child can
    // fill it later, and has no `assign`, so an ordinary element cannot be bound to it.
    AddSlot({.name = name, .required = required, .source = &field, .filled = Setting(name, field)});
}

Fields::Usage::Usage(const TemplateNode& node) : attributes(node.attributes.size())
{
    for (const TemplateNode::Attribute& attribute : node.attributes)
        if (!attribute.name.empty())
            names |= BitOf(attribute.name);
}

const std::string* Fields::Take(std::string_view name)
{
    if (name.empty() || (usage.names & BitOf(name)) == 0)
        return nullptr;
    const std::string* value = nullptr;
    for (std::size_t index = 0; index < node.attributes.size(); ++index)
        if (node.attributes[index].name == name)
        {
            // Repeats are all marked as used and the last one wins. The name is noted before
            // parsing, so that an error can tell which attribute failed.
            usage.attributes[index] = true;
            usage.lastAttribute = node.attributes[index].name;
            value = &node.attributes[index].value;
        }
    return value;
}

int Fields::IndexOf(std::string_view text, std::initializer_list<std::string_view> words)
{
    const auto found = std::ranges::find(words, text);
    if (found == words.end())
        Refuse(text, fmt::format("one of {}", fmt::join(words, ", ")));
    return static_cast<int>(found - words.begin());
}

std::string Fields::AsText(float value)
{
    return fmt::format("{}", value);
}
}
