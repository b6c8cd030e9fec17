#pragma once

#include "engine/scene/Object.hpp"

namespace Ferrowind
{
/// A piece of behaviour on an object. Nearly every class of the game is one.
class Component : public Behaviour
{
public:
    /// Not yet available in the constructor.
    Object& GetObject() const { return *object; }

    /// The object as a widget; throws when it is none.
    Widget& GetWidget() const;

    template <class T>
    Ref<T> GetComponent() const
    {
        return object->GetComponent<T>();
    }

    void SetActive(bool value) const { object->SetActive(value); }
    bool IsActive() const { return object->IsActive(); }

    /// Both take effect at the end of the frame.
    void DestroyObject() const { object->Destroy(); }
    void DestroyComponent();

private:
    friend class Object;
    bool IsInActiveHierarchy() const final { return object->IsActiveInHierarchy(); }

    Object* object = nullptr;
};
}
