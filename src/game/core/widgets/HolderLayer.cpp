/*
 * Reparents objects by name, undoing the previous lift first so that lifting the same object again
 * records its former parent, not this layer.
 */
#include "game/core/widgets/HolderLayer.hpp"

namespace Ferrowind
{
DODU_COMPONENT(HolderLayer);

void HolderLayer::Set(const std::string& name, const Ref<Object>& object)
{
    if (const auto entry = lifted.extract(name); entry && entry.mapped().object && entry.mapped().formerParent)
        entry.mapped().object->SetParent(entry.mapped().formerParent);
    if (!object)
        return;
    lifted[name] = {object, object->Parent()};
    object->SetParent(GetObject());
}
}
