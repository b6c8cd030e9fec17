#pragma once

#include "engine/Api.hpp"

#include <map>

namespace Ferrowind
{
/// A layer into which widgets are lifted under a name, and from which they return to their former parents.
class HolderLayer : public Component
{
public:
    /// Puts back what was lifted under `name`, then lifts `object` unless it is null. Local placement is kept.
    void Set(const std::string& name, const Ref<Object>& object);

    /// The component of what is lifted under `name`; null when nothing is.
    template <class T>
    Ref<T> Get(const std::string& name) const
    {
        const auto entry = lifted.find(name);
        return entry != lifted.end() && entry->second.object ? entry->second.object->GetComponent<T>() : nullptr;
    }

private:
    struct Lifted
    {
        Ref<Object> object;
        Ref<Object> formerParent;
    };
    std::map<std::string, Lifted> lifted;
};
}
