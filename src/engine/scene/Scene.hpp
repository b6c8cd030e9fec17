#pragma once

#include "engine/scene/Component.hpp"

namespace Ferrowind
{
/// The tree of all objects. It calls their hooks, frees what was destroyed and swaps one scene's objects for another's.
class Scene
{
public:
    Scene();

    static Scene& Current();

    /// The name of the loaded scene; empty before the first.
    const std::string& Name() const { return name; }

    /// At the start of the next frame, replaces every object that is not kept by the template "Scenes/<name>.xml".
    void Load(std::string sceneName) { pendingName = std::move(sceneName); }

    /// Raised with the new scene's root, after its creation hooks and before its start hooks.
    Event<Ref<Object>> loaded;

    /// The first active object of that name.
    Ref<Object> Find(std::string_view objectName);

    /// Every `T` that is active in the hierarchy.
    template <class T>
    std::vector<Ref<T>> FindAll()
    {
        std::vector<Ref<T>> found;
        root->Visit([&](Object& object) {
            if (T* part = object.IsActiveInHierarchy() ? object.FindPart<T>() : nullptr)
                found.emplace_back(part);
        });
        return found;
    }

    template <class T>
    Ref<T> FindFirst()
    {
        const auto found = FindAll<T>();
        return found.empty() ? Ref<T>() : found.front();
    }

    /// The unnamed parent of the objects at the top.
    Object& Root() { return *root; }

    int ObjectCount();
    int SubscriptionCount();

private:
    friend class Engine;
    friend class Behaviour;
    friend class Object;
    friend class Component;

    void QueueStart(Behaviour& behaviour) { starting.emplace_back(behaviour); }
    void QueueDestruction(Behaviour& behaviour) { doomed.emplace_back(behaviour); }

    void LoadPending();
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void RunEach(std::vector<Ref<Behaviour>>& list, void (Behaviour::*hook)(), bool Behaviour::* wanted);
    void FreeDestroyed();
    void NotifyPause(bool paused);
    void NotifyQuit();
    void NotifyLive(const std::function<void(Behaviour&)>& notice);
    void Clear();

    std::unique_ptr<Object> root = std::make_unique<Object>();
    std::string name;
    std::optional<std::string> pendingName;
    std::vector<Ref<Behaviour>> starting;
    std::vector<Ref<Behaviour>> updating;
    std::vector<Ref<Behaviour>> lateUpdating;
    std::vector<Ref<Behaviour>> doomed;
};
}
