/*
 * Drives started routines from wait to wait. `Start` runs a routine up to its first wait; from
 * then on `Poll` asks the stored wait and resumes the innermost call, which gives control back at
 * the next wait or at the end. Stopping a running routine only sets a flag, and `Advance` destroys
 * its frames afterwards.
 */
#include "engine/time/Scheduler.hpp"

#include <algorithm>

namespace Ferrowind
{
namespace
{
/// The outermost call whose object is gone, if any.
Call* FindOrphan(const Flow& flow)
{
    Call* orphan = nullptr;
    for (Call* call = flow.innermost; call; call = call->caller)
        if (!call->owner.IsAlive())
            orphan = call;
    return orphan;
}

/// Whether the flow can go on. Calls whose object is gone are cut off, so that their caller is next.
bool IsDue(Flow& flow)
{
    if (const Call* orphan = FindOrphan(flow))
    {
        // With A awaiting B awaiting C and B's object gone, A is resumed with B's default result,
        // and C never goes on.
        flow.innermost = orphan->caller;
        flow.stopped = !orphan->caller;
        return true;
    }
    return !flow.wait || flow.wait->IsOver();
}
}

void Flow::Stop()
{
    stopped = true;
    if (running)
        return;
    // A destructor in the routine's frame may stop this flow again.
    running = true;
    routine.reset();
}

RoutineHandle Scheduler::Start(Routine routine, std::vector<RoutineHandle>* list)
{
    const auto flow = std::make_shared<Flow>();
    flow->innermost = routine.call;
    routine.call->flow = flow.get();
    flow->routine.emplace(std::move(routine));
    flows.push_back(flow);
    if (list)
        list->emplace_back(flow);
    Advance(*flow);
    return RoutineHandle(flow);
}

void Scheduler::Poll(bool endOfFrame)
{
    // Routines started during the pass are appended and have already had their first step, so the
    // count is fixed beforehand.
    for (std::size_t index = 0, count = flows.size(); index < count; ++index)
    {
        Flow& flow = *flows[index];
        if (!flow.stopped && flow.wait->IsForEndOfFrame() == endOfFrame)
            Advance(flow);
    }
    std::erase_if(flows, [](const auto& flow) { return flow->stopped; });
}

void Scheduler::Advance(Flow& flow)
{
    flow.running = true;
    try
    {
        if (IsDue(flow) && !flow.stopped)
            flow.innermost->handle.resume();
        // An inner failure is rethrown in its awaiter, so one that nobody caught ends up at the
        // root.
        if (const Call& root = *flow.routine->call; root.failure)
            std::rethrow_exception(root.failure);
    }
    catch (const std::exception&)
    {
        LogCurrentException("a routine");
        flow.stopped = true;
    }
    flow.running = false;
    if (flow.stopped)
        flow.Stop();
}

void Scheduler::StopAll()
{
    // Destructors in the frames may start new routines, hence the swap and the repeat.
    while (!flows.empty())
        for (const auto& flow : std::exchange(flows, {}))
            flow->Stop();
}

int Scheduler::Count() const
{
    return static_cast<int>(std::ranges::count(flows, false, [](const auto& flow) { return flow->stopped; }));
}
}
