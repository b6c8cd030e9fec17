#pragma once

#include "engine/scene/Object.hpp"

#include <stdexcept>

namespace Ferrowind
{
/// One element of a template, with styles, definitions and included files already worked in.
struct TemplateNode
{
    struct Attribute
    {
        std::string name;
        std::string value;
        /// How many uses lie between the element's definition and where this was written.
        int distance = 0;
    };

    /// The last one written wins.
    const std::string* Find(std::string_view name) const;

    /// Throws an error that names this element's file and line.
    [[noreturn]] void Fail(std::string_view problem) const;

    std::string element;
    std::string place; ///< As "file:line".
    std::vector<Attribute> attributes;
    std::vector<TemplateNode> children;
};

/// A description of a tree of objects, from which any number can be made. docs/templates.md gives the format.
class Template
{
public:
    Template() = default;
    explicit Template(std::shared_ptr<const TemplateNode> root) : root(std::move(root)) {}

    explicit operator bool() const { return root != nullptr; }
    const std::shared_ptr<const TemplateNode>& Root() const { return root; }

    /// Makes the objects as the last child of `parent`. `prepare` sees them before any hook has run.
    Ref<Object> Instantiate(const Ref<Object>& parent = nullptr,
                            const std::function<void(Object&)>& prepare = {}) const;

    /// Gives the new root's component (or the root itself) of type `T`, which it must have.
    template <class T>
    Ref<T> Instantiate(const Ref<Object>& parent = nullptr) const
    {
        const Ref<Object> object = Instantiate(parent, [this](Object& made) {
            if (!made.FindPart<T>())
                root->Fail("the root is no " + TypeName<T>());
        });
        return object->GetComponent<T>();
    }

private:
    std::shared_ptr<const TemplateNode> root;
};
}
