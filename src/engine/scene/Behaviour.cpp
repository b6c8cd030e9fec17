/*
 * Runs a component's life cycle and keeps its routines and tasks in two lists, so that they can be
 * stopped together. `Synchronize` compares the wanted state with `live` and runs the hooks for the
 * difference; `Retire` ends the cycle for good. Flags change before their hook runs, so a hook
 * that calls back in sees the new state.
 */
#include "engine/scene/Behaviour.hpp"

#include "engine/Engine.hpp"

namespace Ferrowind
{
namespace
{
/// The handle is listed before the first step runs, since that step may deactivate the owner.
RoutineHandle StartListed(std::vector<RoutineHandle>& list, Routine routine)
{
    // Finished handles are dropped at each start, or the list would keep growing.
    std::erase_if(list, [](const RoutineHandle& handle) { return !handle.IsRunning(); });
    return Engine::Current().scheduler.Start(std::move(routine), &list);
}

void StopListed(std::vector<RoutineHandle>& list)
{
    // The list is emptied first, so the loop isn't disturbed if stopping a routine changes it.
    for (const RoutineHandle& handle : std::exchange(list, {}))
        handle.Stop();
}
}

RoutineHandle Behaviour::StartRoutine(Routine routine)
{
    return StartListed(routines, std::move(routine));
}

RoutineHandle Behaviour::StartRoutine(std::function<Routine()> lambda)
{
    return StartRoutine(MakeRoutine(std::move(lambda)));
}

RoutineHandle Behaviour::StartTask(Routine routine)
{
    return StartListed(tasks, std::move(routine));
}

RoutineHandle Behaviour::StartTask(std::function<Routine()> lambda)
{
    return StartTask(MakeRoutine(std::move(lambda)));
}

void Behaviour::StopAllRoutines()
{
    StopListed(routines);
}

void Behaviour::SetEnabled(bool value)
{
    enabled = value;
    Synchronize();
}

void Behaviour::Synchronize()
{
    if (retired)
        return;
    // Creation waits for an active hierarchy but not for `enabled`.
    if (!created && IsInActiveHierarchy())
    {
        created = true;
        RunHook(&Behaviour::OnCreate);
    }
    if (live == (enabled && IsInActiveHierarchy()))
        return;
    live = !live;
    if (live && !started)
        Scene::Current().QueueStart(*this);
    RunHook(live ? &Behaviour::OnEnable : &Behaviour::OnDisable);
}

void Behaviour::Retire()
{
    if (std::exchange(retired, true))
        return;
    if (std::exchange(live, false))
        RunHook(&Behaviour::OnDisable);
    // A behaviour that was never created gets no `OnDestroy`.
    if (created)
        RunHook(&Behaviour::OnDestroy);
}

void Behaviour::RunHook(void (Behaviour::*hook)())
{
    // A standard exception is logged here, so the caller carries on.
    try
    {
        (this->*hook)();
    }
    catch (const std::exception&)
    {
        LogCurrentException(TypeName(typeid(*this)).c_str());
    }
}

void Behaviour::StopEverything()
{
    StopListed(routines);
    StopListed(tasks);
}
}
