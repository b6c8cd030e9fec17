/*
 * Builds live objects from a tree of template nodes. Instantiate hands the tree to an Assembler,
 * which creates the root and then walks depth first: each element's behaviours describe their
 * fields, the element is bound and connected to them or to those enclosing it, and its children
 * follow. The stack of scopes carries those behaviours down the walk, and an element's scopes are
 * popped only after its children, which may still fill their slots. Element and component classes
 * must be registered before a template names them.
 */
#include "engine/content/Template.hpp"

#include "base/Strings.hpp"
#include "engine/content/Fields.hpp"

#include <fmt/format.h>

#include <deque>
#include <map>
#include <ranges>

namespace Ferrowind
{
namespace
{
/// An error that already names its place.
struct TemplateError : std::runtime_error
{
    using std::runtime_error::runtime_error;
};

// One table for each base class, made on first use, so that static initialisers in other source
// files can register in any order.
template <class Base>
auto& Makers()
{
    static std::map<std::string, std::unique_ptr<Base> (*)(), std::less<>> makers;
    return makers;
}

template <class Base>
std::unique_ptr<Base> Make(std::string_view name)
{
    const auto maker = Makers<Base>().find(name);
    return maker == Makers<Base>().end() ? nullptr : maker->second();
}
}

// The first class registered under a name stays, and a second attempt returns false.
bool TemplateTypes::AddElement(std::string_view name, std::unique_ptr<Object> (*make)())
{
    return Makers<Object>().emplace(name, make).second;
}

bool TemplateTypes::AddComponent(std::string_view name, std::unique_ptr<Component> (*make)())
{
    return Makers<Component>().emplace(name, make).second;
}

const std::string* TemplateNode::Find(std::string_view name) const
{
    const std::string* value = nullptr;
    for (const Attribute& attribute : attributes)
        if (attribute.name == name)
            value = &attribute.value;
    return value;
}

// The distinct type lets the enclosing Fill calls pass the error on unchanged, so the message
// keeps the place of the element that failed.
void TemplateNode::Fail(std::string_view problem) const
{
    throw TemplateError(fmt::format("{}: <{}>: {}", place, element, problem));
}

/// Makes the objects of one template and ties them to the components that enclose them.
class Assembler
{
public:
    explicit Assembler(std::shared_ptr<const TemplateNode> source) : source(std::move(source)) {}

    Object& Run(Object* parent, const std::function<void(Object&)>& prepare)
    {
        Object& root = Create(*source, parent);
        try
        {
            // `prepare` runs inside the same try, so a refusal there, such as a root of the wrong
            // type, detaches the new tree just as a faulty template does. Release waits until both
            // have succeeded.
            Fill(*source, root);
            if (prepare)
                prepare(root);
        }
        catch (const std::exception&)
        {
            root.Detach();
            throw;
        }
        root.Release();
        return root;
    }

private:
    Object& Create(const TemplateNode& node, Object* parent)
    {
        // A registered object class is made directly. A component's name gets a plain object here,
        // and DescribeAll adds the component to it.
        std::unique_ptr<Object> object = Make<Object>(node.element);
        if (!object && !Makers<Component>().contains(node.element))
            node.Fail("there is no such element");
        return Object::Attach(object ? std::move(object) : std::make_unique<Object>(), DefaultName(node), parent);
    }

    /// An element without a name goes by its binding, its handler or its component, so that tests can find it.
    static std::string DefaultName(const TemplateNode& node)
    {
        // The first of these present decides, cut at its first space: bind="lid cover" gives
        // "lid".
        for (const std::string_view attribute : {"bind", "click", "component"})
            if (const std::string* value = node.Find(attribute))
                return value->substr(0, value->find(' '));
        return node.element;
    }

    void Fill(const TemplateNode& node, Object& object)
    {
        Fields::Usage usage(node);
        // Scopes from this index on belong to this element, and those before it to the elements
        // around it.
        const std::size_t firstOwn = scopes.size();
        try
        {
            DescribeAll(node, usage, object);
        }
        catch (const TemplateError&)
        {
            throw;
        }
        catch (const std::exception& failure)
        {
            // ParseValue knows only the text, so the attribute taken last is added here, and Fail
            // adds the place.
            node.Fail(fmt::format("{}: {}", usage.lastAttribute, failure.what()));
        }

        // All `bind` attributes count here, not just the last, since a definition and its use may
        // each have written one with its own distance.
        for (const auto& attribute : node.attributes)
            if (attribute.name == "bind")
                for (const std::string& name : Strings::Words(attribute.value))
                    BindObject(node, FindSlot(node, name, firstOwn, attribute.distance), object);
        // This waits until all of the element's behaviours are described, so that a signal can
        // also reach a handler on the same element.
        for (std::size_t own = firstOwn; own < scopes.size(); ++own)
            for (const auto& signal : scopes[own].signals)
                Connect(node, signal, object);
        CheckAttributes(node, usage);

        // Elements claimed by TakeChildren are skipped; their behaviour reads them itself.
        for (const TemplateNode& child : node.children)
            if (std::ranges::count(usage.childElements, child.element) == 0)
                AddChild(child, object);

        for (; scopes.size() > firstOwn; scopes.pop_back())
            CheckSlots(node, scopes.back());
    }

    void DescribeAll(const TemplateNode& node, Fields::Usage& usage, Object& object)
    {
        const auto describe = [&](Behaviour& behaviour, int distance) {
            scopes.push_back(Fields(node, usage, behaviour, distance));
            behaviour.Describe(scopes.back());
        };
        describe(object, 0);
        // Create has already refused unknown names, so what is neither an object class nor "Node"
        // must be a component here. "Node" stands for an object that exists already and gains no
        // component from its element name.
        if (!Makers<Object>().contains(node.element) && node.element != "Node")
            describe(object.Adopt(Make<Component>(node.element)), 0);
        for (const auto& attribute : node.attributes)
            if (attribute.name == "component")
                for (const std::string& name : Strings::Words(attribute.value))
                {
                    std::unique_ptr<Component> component = Make<Component>(name);
                    if (!component)
                        node.Fail("there is no component " + name);
                    describe(object.Adopt(std::move(component)), attribute.distance);
                }
    }

    void AddChild(const TemplateNode& node, Object& parent)
    {
        if (node.element == "Template")
            return BindTemplate(node);
        // Changes an object already below the parent instead of making one, so there is nothing to
        // create or release.
        if (node.element == "Node")
        {
            const std::string* name = node.Find("name");
            const Ref<Object> existing = name ? parent.Find(*name) : nullptr;
            if (!existing)
                node.Fail("there is no object of that name in " + parent.Name());
            return Fill(node, *existing);
        }
        Object& child = Create(node, &parent);
        Fill(node, child);
        child.Release();
    }

    /// The nearest component that has the field. What was written where a definition is used does not see the
    /// components inside that definition.
    Fields::Slot& FindSlot(const TemplateNode& node, std::string_view name, std::size_t firstOwn, int distance)
    {
        // Searches from the innermost scope outwards. A `bind` written at a definition's use has
        // distance 1, so it passes over this element's own behaviours of distance 0 and goes on to
        // the enclosing ones. One written inside the definition has distance 0 and sees them all.
        for (std::size_t index = scopes.size(); index-- > 0;)
            if (index < firstOwn || scopes[index].distance >= distance)
                for (Fields::Slot& slot : scopes[index].slots)
                    if (slot.name == name)
                        return slot;
        node.Fail(fmt::format("no enclosing component has a field {}", name));
    }

    static void BindObject(const TemplateNode& node, Fields::Slot& slot, Object& object)
    {
        // Marks the slot as filled and tests its former state in one step; only a list may be
        // bound again.
        if (std::exchange(slot.filled, true) && !slot.many)
            node.Fail(fmt::format("{} is bound twice", slot.name));
        if (!slot.assign || !slot.assign(object))
            node.Fail(fmt::format("this is not the type that {} needs", slot.name));
    }

    // Stores the inner element without building it. The stored pointer shares ownership of the
    // whole tree, so it stays valid after this Assembler is gone. With `firstOwn` at the end of
    // the scopes, FindSlot treats them all as enclosing and ignores distance.
    void BindTemplate(const TemplateNode& node)
    {
        const std::string* name = node.Find("bind");
        if (!name || node.children.size() != 1)
            node.Fail("needs a binding and one element inside");
        Fields::Slot& slot = FindSlot(node, *name, scopes.size(), 0);
        if (!slot.source)
            node.Fail(*name + " is no template");
        *slot.source = Template({source, &node.children.front()});
        slot.filled = true;
    }

    void Connect(const TemplateNode& node, const Fields::PendingSignal& signal, Object& sender)
    {
        const auto open = signal.call.find('(');
        const std::string name = signal.call.substr(0, open);
        for (const Fields& scope : scopes | std::views::reverse)
            for (const auto& [handlerName, makeCall] : scope.handlers)
            {
                if (handlerName != name)
                    continue;
                // Without parentheses the argument is the event's value, known only when it is
                // raised, so the call is made and its text parsed each time. `makeCall` is copied
                // because its scope is popped long before that.
                if (open == std::string::npos && signal.hasValue)
                    return signal.connect(&scope.owner, [makeCall, from = Ref<Object>(sender)](const auto& value) {
                        makeCall(value, *from)();
                    });
                // For "SelectAction(3)", `open` is 12 and the size 15, so one character from index
                // 13 is taken: "3".
                const std::string constant =
                    open == std::string::npos ? "" : signal.call.substr(open + 1, signal.call.size() - open - 2);
                try
                {
                    // The constant is parsed now, so a bad one fails while the template is built
                    // and names this element. The event's own value is ignored.
                    return signal.connect(&scope.owner, [call = makeCall(constant, sender)](const auto&) { call(); });
                }
                catch (const std::exception& failure)
                {
                    node.Fail(fmt::format("{}: {}", signal.call, failure.what()));
                }
            }
        node.Fail("no enclosing component has a handler " + name);
    }

    static void CheckAttributes(const TemplateNode& node, const Fields::Usage& usage)
    {
        for (std::size_t index = 0; index < node.attributes.size(); ++index)
            if (const std::string& name = node.attributes[index].name;
                !usage.attributes[index] && name != "bind" && name != "component")
                node.Fail("there is no attribute " + name);
    }

    static void CheckSlots(const TemplateNode& node, const Fields& scope)
    {
        // Through a reference to the base class, typeid gives the actual class, which the message
        // then names.
        const Behaviour& owner = scope.owner;
        for (const Fields::Slot& slot : scope.slots)
            if (slot.required && !slot.filled)
                node.Fail(fmt::format("nothing is bound to {}::{}", TypeName(typeid(owner)), slot.name));
    }

    std::shared_ptr<const TemplateNode> source;
    // New scopes go to the back, so a search from there meets the nearest behaviour first.
    std::deque<Fields> scopes; ///< The behaviours from the root down to the element in hand.
};

Ref<Object> Template::Instantiate(const Ref<Object>& parent, const std::function<void(Object&)>& prepare) const
{
    if (!root)
        throw std::logic_error("Instantiated an empty template");
    // Each call has its own Assembler and only reads the tree, so one template can be instantiated
    // repeatedly.
    return Assembler(root).Run(parent.Get(), prepare);
}
}
