#pragma once

#include "engine/Api.hpp"

namespace Ferrowind
{
/// The object below which all managers hang, so that they live across scene changes.
Ref<Object> ManagerRoot();

/// Base of the managers, of each of which the game has one. The start-up chain makes them, and everybody else reaches
/// them through `Instance`, which is null until then.
///
/// An immediate manager has `void Initialize()`, and a step of the chain has `Routine InitializeCR()`, which runs again
/// when the chain does. One that is made from a template gives its address as `static constexpr auto templateAddress`.
template <class Self>
class Manager : public Component
{
public:
    static Ref<Self> Instance() { return instance; }

    static void InstanceNW() { Ensure()->Initialize(); }
    static Routine InstanceCR() { return Ensure()->InitializeCR(); }

protected:
    static Ref<Self> Ensure()
    {
        if (instance)
            return instance;
        if constexpr (requires { Self::templateAddress; })
            instance = Content::Current().LoadTemplate(Self::templateAddress).template Instantiate<Self>(ManagerRoot());
        else
            instance = Object::Create({}, ManagerRoot())->template AddComponent<Self>();
        instance->GetObject().SetName(TypeName<Self>());
        return instance;
    }

private:
    static inline Ref<Self> instance;
};
}
