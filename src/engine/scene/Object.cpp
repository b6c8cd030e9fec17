/*
 * Keeps a tree in which each object owns its children and components, and turns changes of place
 * or activity into hook calls. Attach and Detach hand ownership over; RefreshActivity then finds
 * whoever has become active or inactive and synchronises just those. World placement is not
 * stored: it is worked out on demand along the chain of parents. Destruction is only queued here,
 * and the scene carries it out later.
 */
#include "engine/scene/Object.hpp"

#include "engine/content/Fields.hpp"
#include "engine/scene/Component.hpp"
#include "engine/scene/Scene.hpp"

#include <algorithm>

namespace Ferrowind
{
namespace
{
// Divides axis by axis and keeps the fallback where the divisor is nearly zero: (6, 6, 6) by (2,
// 0, 3) with fallback (1, 1, 1) gives (3, 1, 2).
Vec3 DivideOr(Vec3 value, Vec3 divisor, Vec3 fallback)
{
    for (int axis = 0; axis < 3; ++axis)
        if (std::abs(divisor[axis]) > 1e-9f)
            fallback[axis] = value[axis] / divisor[axis];
    return fallback;
}
}

DODU_ELEMENT(Object);

Object::Object() = default;
Object::~Object() = default;

Object& Object::Attach(std::unique_ptr<Object> object, std::string name, Object* parent)
{
    object->name = std::move(name);
    object->parent = parent ? parent : &Scene::Current().Root();
    // Taken before the move below, which leaves the pointer empty.
    Object& attached = *object;
    attached.parent->children.push_back(std::move(object));
    attached.parent->OnChildrenChanged();
    attached.OnParentChanged();
    return attached;
}

void Object::Release()
{
    // Whatever was built below a held object has stayed inactive with it, so the whole subtree
    // wakes together here.
    held = false;
    RefreshActivity();
}

std::unique_ptr<Object> Object::Detach()
{
    // The object must have a parent, so this is not for the root.
    const auto slot = parent->children.begin() + SiblingIndex();
    // Moved out first, so that erasing the slot does not free the object. A caller that drops the
    // result does free it.
    std::unique_ptr<Object> self = std::move(*slot);
    parent->children.erase(slot);
    std::exchange(parent, nullptr)->OnChildrenChanged();
    return self;
}

Behaviour& Object::Adopt(std::unique_ptr<Component> component)
{
    // Must be set before Synchronize, because IsInActiveHierarchy reads through it.
    component->object = this;
    Behaviour& adopted = *components.emplace_back(std::move(component));
    adopted.Synchronize();
    return adopted;
}

void Object::Destroy()
{
    // The flag lets repeated calls queue the object only once.
    if (!std::exchange(doomed, true))
        Scene::Current().QueueDestruction(*this);
}

void Component::DestroyComponent()
{
    // Queued anew by each call; once the component is freed, FreeDestroyed finds the other
    // references null and passes over them.
    Scene::Current().QueueDestruction(*this);
}

void Object::DestroyChildren()
{
    // Destroy only queues, so the list keeps its length during the loop.
    for (const auto& child : children)
        child->Destroy();
}

bool Object::IsBeingDestroyed() const
{
    // Destroy marks only the object it is called on; those below learn of it by asking upwards.
    return doomed || (parent && parent->IsBeingDestroyed());
}

void Object::SetActive(bool value)
{
    if (std::exchange(active, value) == value)
        return;
    if (parent)
        parent->OnChildrenChanged();
    RefreshActivity();
}

// The whole tree knows its new state before any hook runs, since hooks change the tree.
void Object::RefreshActivity()
{
    std::vector<Behaviour*> changed;
    PropagateActivity(changed);
    for (Behaviour* behaviour : changed)
    {
        // Asked again at its turn, since the hook of an earlier behaviour may have switched this
        // one back. Tasks are left running.
        if (!behaviour->IsInActiveHierarchy())
            behaviour->StopAllRoutines();
        behaviour->Synchronize();
    }
}

void Object::PropagateActivity(std::vector<Behaviour*>& changed)
{
    const bool wanted = active && !held && (!parent || parent->activeInHierarchy);
    // An unchanged object ends the walk, as those below depend on their ancestors only through
    // this flag. It is set before the children are visited because they read it.
    if (std::exchange(activeInHierarchy, wanted) == wanted)
        return;
    for (const auto& child : children)
        child->PropagateActivity(changed);
    changed.push_back(this);
    for (const auto& component : components)
        changed.push_back(component.get());
}

std::vector<Behaviour*> Object::Behaviours()
{
    std::vector<Behaviour*> all;
    Visit([&](Object& object) {
        // Parents come first here, the reverse of PropagateActivity. The result is a snapshot, so
        // callers can run hooks that change the tree while they loop over it.
        all.push_back(&object);
        for (const auto& component : object.components)
            all.push_back(component.get());
    });
    return all;
}

Ref<Object> Object::Parent() const
{
    // Only the root has no parent, so an object directly below it reports null and the root stays
    // hidden.
    return parent && parent->parent ? parent : nullptr;
}

Ref<Object> Object::Topmost()
{
    return Parent() ? parent->Topmost() : Ref<Object>(this);
}

void Object::SetParent(const Ref<Object>& newParent, Keep keep)
{
    // IsWithin counts the object itself, so this also refuses to make it its own parent. A null
    // parent means the top of the scene.
    if (newParent && newParent->IsWithin(*this))
        throw std::logic_error("Cannot put " + name + " below itself");

    // Read before the move, while the old chain of parents still applies.
    const Vec3 worldPosition = keep == Keep::World ? Position() : Vec3();
    const Quat worldRotation = Rotation();
    const Vec3 worldScale = WorldScale();
    OnParentChanging(keep);
    Attach(Detach(), name, newParent.Get());
    if (keep == Keep::World)
    {
        SetPosition(worldPosition);
        SetRotation(worldRotation);
        // A world scale of 6 under a parent of 2 becomes a local 3. Where the new parent has no
        // extent, the axis keeps its local scale.
        SetLocalScale(DivideOr(worldScale, parent->WorldScale(), scale));
    }
    // Last, so that hooks made due by the new parent's activity see the final placement.
    RefreshActivity();
}

bool Object::IsWithin(const Object& ancestor) const
{
    return this == &ancestor || (parent && parent->IsWithin(ancestor));
}

Ref<Object> Object::Child(int index) const
{
    return index >= 0 && index < ChildCount() ? children[index].get() : nullptr;
}

std::vector<Ref<Object>> Object::Children() const
{
    std::vector<Ref<Object>> all;
    all.reserve(children.size());
    for (const auto& child : children)
        all.emplace_back(*child);
    return all;
}

Ref<Object> Object::Find(std::string_view wanted) const
{
    // Breadth first: the list grows while the index moves along it, so nearer levels are compared
    // before deeper ones. The starting object's own name is not compared.
    std::vector<const Object*> queue{this};
    for (std::size_t next = 0; next < queue.size(); ++next)
        for (const auto& child : queue[next]->children)
        {
            if (child->name == wanted)
                return *child;
            queue.push_back(child.get());
        }
    return nullptr;
}

int Object::SiblingIndex() const
{
    const auto& siblings = parent->children;
    return static_cast<int>(std::ranges::find(siblings, this, &std::unique_ptr<Object>::get) - siblings.begin());
}

void Object::SetSiblingIndex(int index)
{
    Object* const home = parent;
    std::unique_ptr<Object> self = Detach();
    parent = home;
    // The index counts places in the list without this object. With three children,
    // SetAsLastSibling passes 3, two remain after Detach, and the clamp gives 2, the end.
    home->children.insert(home->children.begin() + std::clamp(index, 0, home->ChildCount()), std::move(self));
}

void Object::SetAsLastSibling()
{
    SetSiblingIndex(parent->ChildCount());
}

void Object::Visit(const std::function<void(Object&)>& visitor)
{
    visitor(*this);
    for (const auto& child : children)
        child->Visit(visitor);
}

void Object::SetLocalRotation(Quat value)
{
    rotation = value;
    // The stored degrees no longer match, so LocalEuler derives them from the quaternion from now
    // on.
    euler.reset();
    OnTurnedOrScaled();
}

void Object::SetLocalEuler(Vec3 degrees)
{
    rotation = FromEuler(degrees);
    // Kept beside the quaternion so that 370 reads back as 370, not 10.
    euler = degrees;
    OnTurnedOrScaled();
}

void Object::SetLocalScale(Vec3 value)
{
    scale = value;
    OnTurnedOrScaled();
}

Vec3 Object::Position() const
{
    return parent ? parent->ToWorld(LocalPosition()) : LocalPosition();
}

void Object::SetPosition(Vec3 value)
{
    SetLocalPosition(parent ? parent->ToLocal(value) : value);
}

Quat Object::Rotation() const
{
    return parent ? parent->Rotation() * rotation : rotation;
}

void Object::SetRotation(Quat value)
{
    // World rotation is the parent's times the local one, so the parent's inverse goes on the
    // left.
    SetLocalRotation(parent ? glm::inverse(parent->Rotation()) * value : value);
}

Vec3 Object::WorldScale() const
{
    return parent ? parent->WorldScale() * scale : scale;
}

void Object::LookAt(Vec3 point)
{
    SetRotation(LookRotation(point - Position()));
}

void Object::RotateAround(Vec3 point, Vec3 axis, float degrees)
{
    // The axis may have any length except zero.
    const Quat turn = glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
    SetPosition(point + turn * (Position() - point));
    // Normalised so that rounding errors do not build up over many small turns.
    SetRotation(glm::normalize(turn * Rotation()));
}

Mat4 Object::LocalMatrix() const
{
    Mat4 matrix = glm::mat4_cast(rotation);
    // Scaling the columns of the rotation means that a point is scaled first, then turned, then
    // moved, as in ToWorld.
    for (int axis = 0; axis < 3; ++axis)
        matrix[axis] *= scale[axis];
    matrix[3] = Vec4(LocalPosition(), 1);
    return matrix;
}

Mat4 Object::WorldMatrix() const
{
    return parent ? parent->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

Vec3 Object::ToWorld(Vec3 localPoint) const
{
    ToWorld(std::span(&localPoint, 1));
    return localPoint;
}

void Object::ToWorld(std::span<Vec3> localPoints) const
{
    // Each pass takes the points from one object's space into its parent's. With scale 2 and place
    // (5, 0, 0), the point (1, 0, 0) becomes (7, 0, 0).
    for (const Object* at = this; at; at = at->parent)
    {
        const Vec3 place = at->LocalPosition();
        // Most objects are neither turned nor scaled, and then the sum alone gives the same.
        const bool moved = at->rotation != Quat(1, 0, 0, 0) || at->scale != Vec3(1);
        for (Vec3& point : localPoints)
            point = place + (moved ? at->rotation * (at->scale * point) : point);
    }
}

Vec3 Object::ToLocal(Vec3 worldPoint) const
{
    // The outermost ancestor is undone first, then each level in the reverse order of ToWorld: 7
    // less 5 is 2, divided by scale 2 is 1.
    const Vec3 inParent = parent ? parent->ToLocal(worldPoint) : worldPoint;
    return DivideOr(glm::inverse(rotation) * (inParent - LocalPosition()), scale, Vec3(0));
}

void Object::Describe(Fields& fields)
{
    fields.Setting("name", name);
    fields.Setting("active", active);
    fields.Setting("layer", layer);
    fields.Setting("position", position);
    fields.Setting("scale", scale);
    // Goes through the setter because the quaternion and the stored degrees must change together.
    if (const auto degrees = fields.Read<Vec3>("rotation"))
        SetLocalEuler(*degrees);
    if (const auto value = fields.Read<bool>("enabled"))
        SetEnabled(*value);
}
}
