#pragma once

#include "engine/scene/Event.hpp"
#include "engine/time/Routine.hpp"

namespace Ferrowind
{
class Fields;

/// What objects and components share: the hooks that the engine calls, and the routines that they own.
///
/// `OnCreate` runs once, as soon as the object is active in the hierarchy: inside the call that makes it so, children
/// before parents. `OnEnable` follows at once, and `OnStart` before the next round of updates. Nothing is freed before
/// the end of the frame, so `this` is valid throughout a hook or a step of a routine.
class Behaviour : public Tracked
{
public:
    /// Lists the settings, bindings and handlers that a template may name: see `Fields`.
    virtual void Describe(Fields&) {}

    /// Runs a routine until it ends, or until the object is deactivated or destroyed.
    RoutineHandle StartRoutine(Routine routine);
    RoutineHandle StartRoutine(std::function<Routine()> lambda);

    /// Runs a routine that goes on while the object is inactive, and ends when it is destroyed.
    RoutineHandle StartTask(Routine routine);
    RoutineHandle StartTask(std::function<Routine()> lambda);

    /// Stops what `StartRoutine` started.
    void StopAllRoutines();

    /// A disabled behaviour gets no updates, and a disabled widget paints nothing of its own.
    void SetEnabled(bool value);
    bool IsEnabled() const { return enabled; }

    /// Enabled, on an object that is active in the hierarchy.
    bool IsLive() const { return live; }

protected:
    virtual void OnCreate() {}
    virtual void OnEnable() {}
    virtual void OnStart() {}
    virtual void OnDisable() {}
    /// Only for what was created, at the end of the frame, parents before children. Not called when the game quits.
    virtual void OnDestroy() {}

    /// The application was minimised (true) or restored (false); `OnFocus` comes with the opposite value.
    virtual void OnPause(bool /*paused*/) {}
    virtual void OnFocus(bool /*focused*/) {}
    virtual void OnQuit() {}

private:
    friend class Object;
    friend class Scene;

    // Whoever does not override these drops out of the frame loop at the first call.
    virtual void OnUpdate() { wantsUpdate = false; }
    virtual void OnLateUpdate() { wantsLateUpdate = false; }

    virtual bool IsInActiveHierarchy() const = 0;

    /// Calls the hooks that a change of activity has made due.
    void Synchronize();
    void Retire();
    void StopEverything();
    void RunHook(void (Behaviour::*hook)());

    std::vector<RoutineHandle> routines;
    std::vector<RoutineHandle> tasks;
    bool enabled = true;
    bool created = false;
    bool live = false;
    bool started = false;
    bool retired = false;
    bool wantsUpdate = true;
    bool wantsLateUpdate = true;
};
}
