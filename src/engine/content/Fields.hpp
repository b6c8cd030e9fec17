#pragma once

#include "engine/content/Template.hpp"
#include "engine/scene/Component.hpp"

namespace Ferrowind
{
class Texture;

/// Distances from the four sides. Written as one number, as "horizontal vertical", or as "left top right bottom".
struct Insets
{
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    Vec2 Total() const { return {left + right, top + bottom}; }
    Rect Shrink(const Rect& rect) const { return {rect.min + Vec2(left, bottom), rect.max - Vec2(right, top)}; }
};

/// Reads an attribute's text; throws when it is no such value. A vector may be one number for all its parts, a colour
/// is a theme name or "#RRGGBB" with an optional "/opacity", and a texture or a template is its address.
void ParseValue(std::string_view text, bool& value);
void ParseValue(std::string_view text, int& value);
void ParseValue(std::string_view text, float& value);
void ParseValue(std::string_view text, std::string& value);
void ParseValue(std::string_view text, Vec2& value);
void ParseValue(std::string_view text, Vec3& value);
void ParseValue(std::string_view text, Insets& value);
void ParseValue(std::string_view text, Color& value);
void ParseValue(std::string_view text, std::shared_ptr<Texture>& value);
void ParseValue(std::string_view text, Template& value);
void ParseValue(std::string_view text, std::vector<std::string>& words);

template <class T>
void ParseValue(std::string_view text, std::optional<T>& value)
{
    ParseValue(text, value.emplace());
}

template <class T>
void ParseValue(std::string_view text, std::vector<T>& values)
{
    std::vector<std::string> words;
    ParseValue(text, words);
    values.assign(words.size(), T{});
    for (std::size_t index = 0; index < words.size(); ++index)
        ParseValue(words[index], values[index]);
}

/// What a behaviour's `Describe` is handed while its template is instantiated.
///
///     void ChestUI::Describe(Fields& fields)
///     {
///         DODU_BIND(fields, lid, amountText, openButton);  // <Image bind="lid"/>
///         DODU_SETTINGS(fields, shakeSeconds);             // <Dialog component="ChestUI" shakeSeconds="2">
///         DODU_HANDLERS(fields, OpenAction, SelectAction); // <Button click="SelectAction(3)"/>
///     }
class Fields
{
public:
    /// The element being read, for behaviours that read their own child elements.
    const TemplateNode& Node() const { return node; }

    /// Takes the child elements of that name for itself, so that no objects are made of them.
    std::vector<const TemplateNode*> TakeChildren(std::string_view element);

    /// Sets `value` from the attribute of that name, if there is one, and tells whether there was.
    template <class T>
    bool Setting(std::string_view name, T& value)
    {
        const std::string* text = Take(name);
        if (text)
            ParseValue(*text, value);
        return text != nullptr;
    }

    template <class T>
    std::optional<T> Read(std::string_view name)
    {
        std::optional<T> value;
        Setting(name, value);
        return value;
    }

    /// A setting that is one of `words`, given in the enumeration's order.
    template <class Enum>
    bool Choice(std::string_view name, Enum& value, std::initializer_list<std::string_view> words)
    {
        const std::string* text = Take(name);
        if (text)
            value = static_cast<Enum>(IndexOf(*text, words));
        return text != nullptr;
    }

    /// Points `field` at the element marked bind="name", or at its component of the field's type.
    template <class T>
    void Bind(std::string_view name, Ref<T>& field, bool required = true)
    {
        AddSlot({name, required, false, [&field](Object& object) { return bool(field = object.FindPart<T>()); }});
    }

    /// Collects every element so marked, in the order written.
    template <class T>
    void Bind(std::string_view name, std::vector<Ref<T>>& field, bool required = true)
    {
        AddSlot({name, required, true,
                 [&field](Object& object) { return bool(field.emplace_back(object.FindPart<T>())); }});
    }

    /// Takes the address in the attribute `name`, or what stands inside <Template bind="name">.
    void Bind(std::string_view name, Template& field, bool required = true);

    /// Offers a method to the events of the elements below. Its one parameter, if any, is the constant in
    /// "Method(constant)", else the event's value; a `Ref` parameter is the element that raised the event.
    template <class Self, class Class>
    void Handler(std::string_view name, Self* self, void (Class::*method)())
    {
        AddHandler(name, [=](std::string_view, Object&) { return [=] { (self->*method)(); }; });
    }

    template <class Self, class Class, class Parameter>
    void Handler(std::string_view name, Self* self, void (Class::*method)(Parameter))
    {
        AddHandler(name, [=](std::string_view text, Object& sender) {
            std::remove_cvref_t<Parameter> argument{};
            ReadArgument(text, sender, argument);
            return [=] { (self->*method)(argument); };
        });
    }

    /// Lets the attribute `name` connect one of this behaviour's events to a handler.
    template <class... Args>
    void Signal(std::string_view name, Event<Args...>& event)
    {
        if (const std::string* call = Take(name))
            signals.push_back({*call, sizeof...(Args) > 0, [&event](const Tracked* listener, Receiver receiver) {
                                   event.Subscribe(listener, [=](const Args&... value) { receiver(AsText(value...)); });
                               }});
    }

private:
    friend class Assembler;

    using Receiver = std::function<void(const std::string& value)>;
    using MakeCall = std::function<std::function<void()>(std::string_view argument, Object& sender)>;

    struct Slot
    {
        std::string_view name;
        bool required = true;
        bool many = false;
        std::function<bool(Object&)> assign;
        Template* source = nullptr;
        bool filled = false;
    };

    struct PendingSignal
    {
        std::string call;
        bool hasValue = false;
        std::function<void(const Tracked*, Receiver)> connect;
    };

    /// What the behaviours of one element have taken from it.
    struct Usage
    {
        explicit Usage(const TemplateNode& node);

        std::vector<bool> attributes;
        std::vector<std::string> childElements;
        std::string_view lastAttribute;
        /// A bit for each name written. Each element is asked for dozens of settings, most of them absent, and most
        /// of those are ruled out by this alone.
        std::uint64_t names = 0;
    };

    Fields(const TemplateNode& node, Usage& usage, Behaviour& owner, int distance)
        : node(node), usage(usage), owner(owner), distance(distance)
    {
    }

    const std::string* Take(std::string_view name);
    void AddSlot(Slot slot) { slots.push_back(std::move(slot)); }
    void AddHandler(std::string_view name, MakeCall make) { handlers.emplace_back(name, std::move(make)); }
    static int IndexOf(std::string_view text, std::initializer_list<std::string_view> words);

    static std::string AsText() { return {}; }
    static std::string AsText(const std::string& value) { return value; }
    static std::string AsText(bool value) { return value ? "true" : "false"; }
    static std::string AsText(int value) { return std::to_string(value); }
    static std::string AsText(float value);
    static std::string AsText(Vec2 value) { return AsText(value.x) + " " + AsText(value.y); }

    template <class T>
    static void ReadArgument(std::string_view text, Object&, T& argument)
    {
        if constexpr (std::is_enum_v<T>)
        {
            int number = 0;
            ParseValue(text, number);
            argument = static_cast<T>(number);
        }
        else
            ParseValue(text, argument);
    }

    template <class T>
    static void ReadArgument(std::string_view, Object& sender, Ref<T>& argument)
    {
        argument = sender.GetComponentInParents<T>();
    }

    const TemplateNode& node;
    Usage& usage;
    Behaviour& owner;
    int distance;
    std::vector<Slot> slots;
    std::vector<std::pair<std::string_view, MakeCall>> handlers;
    std::vector<PendingSignal> signals;
};

/// The classes that templates can name. Use the two macros below.
struct TemplateTypes
{
    static bool AddElement(std::string_view name, std::unique_ptr<Object> (*make)());
    static bool AddComponent(std::string_view name, std::unique_ptr<Component> (*make)());
};
}

/// In a class's source file: lets templates write <Class>, for a kind of object.
#define DODU_ELEMENT(Class)                                                                                            \
    [[maybe_unused]] static const bool registered##Class = ::Ferrowind::TemplateTypes::AddElement(                     \
        #Class, []() -> std::unique_ptr<::Ferrowind::Object> { return std::make_unique<Class>(); })

/// In a class's source file: lets templates write component="Class", or <Class> for a plain object that has it.
#define DODU_COMPONENT(Class)                                                                                          \
    [[maybe_unused]] static const bool registered##Class = ::Ferrowind::TemplateTypes::AddComponent(                   \
        #Class, []() -> std::unique_ptr<::Ferrowind::Component> { return std::make_unique<Class>(); })

/// Each lists members under their own names, up to 64 at a time.
#define DODU_BIND(fields, ...) DODU_EACH(DODU_BIND_ONE, fields, __VA_ARGS__)
#define DODU_BIND_OPTIONAL(fields, ...) DODU_EACH(DODU_BIND_OPTIONAL_ONE, fields, __VA_ARGS__)
#define DODU_SETTINGS(fields, ...) DODU_EACH(DODU_SETTING_ONE, fields, __VA_ARGS__)
#define DODU_HANDLERS(fields, ...) DODU_EACH(DODU_HANDLER_ONE, fields, __VA_ARGS__)

#define DODU_BIND_ONE(fields, member) fields.Bind(#member, member);
#define DODU_BIND_OPTIONAL_ONE(fields, member) fields.Bind(#member, member, false);
#define DODU_SETTING_ONE(fields, member) fields.Setting(#member, member);
#define DODU_HANDLER_ONE(fields, method) fields.Handler(#method, this, &std::remove_pointer_t<decltype(this)>::method);

// A macro cannot call itself, so each step leaves a call behind that the next of many rescans expands.
#define DODU_EACH(one, fields, ...) DODU_RESCAN_64(DODU_EACH_STEP(one, fields, __VA_ARGS__)) static_assert(true)
#define DODU_EACH_STEP(one, fields, first, ...)                                                                        \
    one(fields, first) __VA_OPT__(DODU_EACH_LATER DODU_PARENTHESES(one, fields, __VA_ARGS__))
#define DODU_EACH_LATER() DODU_EACH_STEP
#define DODU_PARENTHESES ()
#define DODU_RESCAN_64(...) DODU_RESCAN_16(DODU_RESCAN_16(DODU_RESCAN_16(DODU_RESCAN_16(__VA_ARGS__))))
#define DODU_RESCAN_16(...) DODU_RESCAN_4(DODU_RESCAN_4(DODU_RESCAN_4(DODU_RESCAN_4(__VA_ARGS__))))
#define DODU_RESCAN_4(...) DODU_RESCAN(DODU_RESCAN(DODU_RESCAN(DODU_RESCAN(__VA_ARGS__))))
#define DODU_RESCAN(...) __VA_ARGS__
