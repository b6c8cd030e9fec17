/*
 * Passes control along a chain of awaited coroutines. Awaiting a call makes it the flow's
 * innermost, and its end gives control back to its caller. A wait leaves its address in the flow
 * for the scheduler to ask, and timed waits count from when they are made.
 */
#include "engine/time/Routine.hpp"

#include "engine/Engine.hpp"

namespace Ferrowind
{
namespace
{
const Clocks& CurrentClocks()
{
    return Engine::Current().clocks;
}
}

std::coroutine_handle<> Call::Enter(Call& callee)
{
    if (flow->stopped)
        return std::noop_coroutine();
    callee.caller = this;
    callee.flow = flow;
    flow->innermost = &callee;
    return callee.handle;
}

std::coroutine_handle<> Call::Leave() const
{
    if (!caller)
        flow->stopped = true;
    if (flow->stopped)
        return std::noop_coroutine();
    flow->innermost = caller;
    return caller->handle;
}

bool Wait::Begin(Call& waiter)
{
    waiter.flow->wait = this;
    // A wait that is already over does not suspend, but a stopped flow suspends regardless, so
    // that it runs no further.
    return waiter.flow->stopped || !IsOver();
}

NextFrame::NextFrame() : frame(CurrentClocks().frame) {}

bool NextFrame::IsOver()
{
    return CurrentClocks().frame > frame;
}

Seconds::Seconds(double seconds) : deadline(CurrentClocks().game + Clocks::ToTicks(seconds)) {}

bool Seconds::IsOver()
{
    // The frame test makes `Seconds(0)` wait too, since `Begin` asks at once.
    return NextFrame::IsOver() && CurrentClocks().game >= deadline;
}

RealSeconds::RealSeconds(double seconds) : deadline(CurrentClocks().real + Clocks::ToTicks(seconds)) {}

bool RealSeconds::IsOver()
{
    return NextFrame::IsOver() && CurrentClocks().real >= deadline;
}

bool RoutineHandle::IsRunning() const
{
    const auto started = flow.lock();
    return started && !started->stopped;
}

void RoutineHandle::Stop() const
{
    if (const auto started = flow.lock())
        started->Stop();
}

RoutineHandle Spawn(Routine routine)
{
    return Engine::Current().scheduler.Start(std::move(routine));
}

Routine MakeRoutine(std::function<Routine()> lambda)
{
    // The parameter lives in this coroutine's frame, so the captures last until the inner routine
    // has ended.
    co_await lambda();
}
}
