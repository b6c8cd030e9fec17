#pragma once

#include "engine/Math.hpp"
#include "engine/scene/Behaviour.hpp"

#include <span>
#include <string>
#include <vector>

namespace Ferrowind
{
class Component;
class Widget;

/// What stays as it is when an object gets another parent.
enum class Keep
{
    Local,
    World
};

/// A named node of the scene with a place in space. It owns its children and its components.
class Object : public Behaviour
{
public:
    Object();
    ~Object() override;

    /// Makes an object of type `T` as the last child of `parent`, or at the top of the scene.
    template <std::derived_from<Object> T = Object>
    static Ref<T> Create(std::string name, const Ref<Object>& parent = nullptr)
    {
        auto& object = static_cast<T&>(Attach(std::make_unique<T>(), std::move(name), parent.Get()));
        object.Release();
        return object;
    }

    /// Destroys it with all below it, at the end of the frame.
    void Destroy();
    void DestroyChildren();
    bool IsBeingDestroyed() const;

    /// Lets an object at the top of the scene, and all below it, live on when another scene is loaded.
    void KeepAcrossScenes() { kept = true; }

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }

    /// Cameras choose what they see by layer.
    const std::string& Layer() const { return layer; }
    void SetLayer(std::string value) { layer = std::move(value); }

    bool IsActive() const { return active; }
    bool IsActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool value);

    /// Null at the top of the scene.
    Ref<Object> Parent() const;
    Ref<Object> Topmost();

    /// Makes it the last child of `newParent`, so a widget is drawn over its new siblings.
    void SetParent(const Ref<Object>& newParent, Keep keep = Keep::Local);
    bool IsWithin(const Object& ancestor) const;

    int ChildCount() const { return static_cast<int>(children.size()); }
    Ref<Object> Child(int index) const;
    std::vector<Ref<Object>> Children() const;

    /// The nearest descendant of that name, active or not.
    Ref<Object> Find(std::string_view wanted) const;

    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

    /// Visits this object and then all below it. The visitor must not change the tree.
    void Visit(const std::function<void(Object&)>& visitor);

    /// The children themselves, for the engine's own walks.
    const std::vector<std::unique_ptr<Object>>& OwnedChildren() const { return children; }

    template <class T, class... Args>
    Ref<T> AddComponent(Args&&... args)
    {
        return static_cast<T&>(Adopt(std::make_unique<T>(std::forward<Args>(args)...)));
    }

    /// The object itself if it is a `T`, else its first component that is.
    template <class T>
    T* FindPart()
    {
        if (auto* self = dynamic_cast<T*>(this))
            return self;
        for (const auto& component : components)
            if (auto* found = dynamic_cast<T*>(component.get()))
                return found;
        return nullptr;
    }

    template <class T>
    Ref<T> GetComponent()
    {
        return FindPart<T>();
    }

    /// These three include the object itself, and inactive objects.
    template <class T>
    std::vector<Ref<T>> GetComponentsInChildren()
    {
        std::vector<Ref<T>> found;
        Visit([&](Object& object) {
            if (T* part = object.FindPart<T>())
                found.emplace_back(part);
        });
        return found;
    }

    template <class T>
    Ref<T> GetComponentInChildren()
    {
        const auto found = GetComponentsInChildren<T>();
        return found.empty() ? Ref<T>() : found.front();
    }

    template <class T>
    Ref<T> GetComponentInParents()
    {
        for (Object* object = this; object; object = object->parent)
            if (T* part = object->FindPart<T>())
                return part;
        return nullptr;
    }

    virtual Vec3 LocalPosition() const { return position; }
    virtual void SetLocalPosition(Vec3 value) { position = value; }
    Quat LocalRotation() const { return rotation; }
    void SetLocalRotation(Quat value);
    /// The degrees last set, even beyond a full turn.
    Vec3 LocalEuler() const { return euler ? *euler : ToEuler(rotation); }
    void SetLocalEuler(Vec3 degrees);
    Vec3 LocalScale() const { return scale; }
    void SetLocalScale(Vec3 value);
    void SetLocalScale(float uniform) { SetLocalScale(Vec3(uniform)); }

    /// In the world. A widget's world is the canvas: origin bottom left, y up.
    Vec3 Position() const;
    void SetPosition(Vec3 value);
    Quat Rotation() const;
    void SetRotation(Quat value);
    Vec3 WorldScale() const;

    Vec3 Forward() const { return Rotation() * Vec3(0, 0, 1); }
    Vec3 Right() const { return Rotation() * Vec3(1, 0, 0); }
    void LookAt(Vec3 point);
    void RotateAround(Vec3 point, Vec3 axis, float degrees);

    Mat4 LocalMatrix() const;
    Mat4 WorldMatrix() const;
    Vec3 ToWorld(Vec3 localPoint) const;
    /// The same for several points at once, with one walk up the tree.
    void ToWorld(std::span<Vec3> localPoints) const;
    /// An axis that is scaled to nothing gives 0.
    Vec3 ToLocal(Vec3 worldPoint) const;

    /// Null unless it is a widget.
    virtual Widget* AsWidget() { return nullptr; }

    void Describe(Fields& fields) override;

protected:
    Object* RawParent() const { return parent; }

    /// A child came, went, moved among its siblings or was switched on or off.
    virtual void OnChildrenChanged() {}
    virtual void OnParentChanging(Keep /*keep*/) {}
    virtual void OnParentChanged() {}
    /// Its own rotation or scale was set.
    virtual void OnTurnedOrScaled() {}

private:
    friend class Scene;
    friend class Assembler;

    /// Puts a new object in place but holds its hooks back until `Release`.
    static Object& Attach(std::unique_ptr<Object> object, std::string name, Object* parent);
    void Release();

    Behaviour& Adopt(std::unique_ptr<Component> component);
    std::unique_ptr<Object> Detach();
    void RefreshActivity();
    void PropagateActivity(std::vector<Behaviour*>& changed);
    std::vector<Behaviour*> Behaviours();
    bool IsInActiveHierarchy() const final { return activeInHierarchy; }

    std::string name;
    std::string layer = "Default";
    Object* parent = nullptr;
    std::vector<std::unique_ptr<Object>> children;
    std::vector<std::unique_ptr<Behaviour>> components;

    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    std::optional<Vec3> euler = Vec3(0);
    Vec3 scale{1};

    bool active = true;
    bool activeInHierarchy = false;
    bool held = true;
    bool kept = false;
    bool doomed = false;
};
}
