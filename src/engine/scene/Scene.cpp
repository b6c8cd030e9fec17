/*
 * Runs the hooks of all behaviours in rounds and carries out the destruction and scene changes
 * that were queued in between. Its lists hold references, so a behaviour freed meanwhile reads as
 * null and is skipped. A behaviour enters the update lists when it starts, and leaves them once it
 * is gone or its default hook has reported that it needs no calls.
 */
#include "engine/scene/Scene.hpp"

#include "engine/Engine.hpp"

namespace Ferrowind
{
Scene::Scene()
{
    // The root is never attached or released, so it is made active by hand; otherwise nothing
    // below it could become active.
    root->held = false;
    root->activeInHierarchy = true;
}

Scene& Scene::Current()
{
    return Engine::Current().scene;
}

Ref<Object> Scene::Find(std::string_view objectName)
{
    Ref<Object> found;
    root->Visit([&](Object& object) {
        // Visit cannot stop early, so the check of `found` keeps the first match.
        if (!found && object.IsActiveInHierarchy() && object.Name() == objectName)
            found = object;
    });
    return found;
}

int Scene::ObjectCount()
{
    // Starts below zero to leave out the root, which Visit counts too.
    int count = -1;
    root->Visit([&](Object&) { ++count; });
    return count;
}

int Scene::SubscriptionCount()
{
    int count = 0;
    for (const Behaviour* behaviour : root->Behaviours())
        count += behaviour->SubscriptionCount();
    return count;
}

void Scene::LoadPending()
{
    if (!pendingName)
        return;
    const std::string next = *std::exchange(pendingName, std::nullopt);
    // Loaded before anything is destroyed: if this throws, the current scene stays, and the
    // request, already taken, is not repeated.
    const Template source = Content::Current().LoadTemplate("Scenes/" + next + ".xml");

    for (const auto& object : root->children)
        if (!object->kept)
            object->Destroy();
    // Frees the old objects now, before Instantiate makes the new ones.
    FreeDestroyed();
    name = next;
    loaded.Raise(source.Instantiate());
}

void Scene::RunStarts()
{
    // A start hook may queue further starts. Each batch is taken out of the list first, so the
    // loop is not disturbed, and the outer loop goes on until none are left.
    while (!starting.empty())
        for (const Ref<Behaviour>& behaviour : std::exchange(starting, {}))
        {
            // A behaviour that is not live at its turn is dropped without being marked as started;
            // one queued twice starts once.
            if (!behaviour || !behaviour->live || std::exchange(behaviour->started, true))
                continue;
            updating.push_back(behaviour);
            lateUpdating.push_back(behaviour);
            behaviour->RunHook(&Behaviour::OnStart);
        }
}

void Scene::RunUpdates()
{
    RunEach(updating, &Behaviour::OnUpdate, &Behaviour::wantsUpdate);
}

void Scene::RunLateUpdates()
{
    RunEach(lateUpdating, &Behaviour::OnLateUpdate, &Behaviour::wantsLateUpdate);
}

void Scene::RunEach(std::vector<Ref<Behaviour>>& list, void (Behaviour::*hook)(), bool Behaviour::* wanted)
{
    // Starts fill the update lists, so they run before the loop. What a hook creates waits in
    // `starting`, and the list does not grow while it is walked.
    RunStarts();
    for (const Ref<Behaviour>& behaviour : list)
        if (behaviour && behaviour->live)
            behaviour->RunHook(hook);
    // Inactive behaviours stay listed, so their updates resume when they are live again.
    std::erase_if(list, [&](const Ref<Behaviour>& behaviour) { return !behaviour || !(*behaviour.*wanted); });
}

void Scene::FreeDestroyed()
{
    // Hooks may destroy more, so this repeats until nothing is queued.
    while (!doomed.empty())
        for (const Ref<Behaviour>& target : std::exchange(doomed, {}))
        {
            if (const auto component = target.As<Component>())
            {
                component->Retire();
                component->StopEverything();
                std::erase_if(component->GetObject().components,
                              [gone = target.Get()](const auto& each) { return each.get() == gone; });
            }
            else if (const auto object = target.As<Object>())
            {
                // The hooks may add children and start routines, so the tree is read anew after them.
                for (Behaviour* behaviour : object->Behaviours())
                    behaviour->Retire();
                for (Behaviour* behaviour : object->Behaviours())
                    behaviour->StopEverything();
                // The returned owner is dropped at once, which frees the object with all below it.
                object->Detach();
            }
        }
}

void Scene::NotifyPause(bool paused)
{
    NotifyLive([paused](Behaviour& behaviour) {
        behaviour.OnFocus(!paused);
        behaviour.OnPause(paused);
    });
}

void Scene::NotifyQuit()
{
    NotifyLive(&Behaviour::OnQuit);
}

void Scene::NotifyLive(const std::function<void(Behaviour&)>& notice)
{
    for (Behaviour* behaviour : root->Behaviours())
        if (behaviour->live)
            Protected("an application notice", [&] { notice(*behaviour); });
}

void Scene::Clear()
{
    // Detaching shortens the list and frees the child directly, without the Retire step of
    // FreeDestroyed.
    while (!root->children.empty())
        root->children.back()->Detach();
}
}
