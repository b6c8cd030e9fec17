#pragma once

#include "engine/time/Routine.hpp"

#include <vector>

namespace Ferrowind
{
/// A started routine with the chain of calls that it awaits.
struct Flow
{
    void Stop();

    std::optional<Routine> routine;
    Call* innermost = nullptr;
    Wait* wait = nullptr;
    bool running = false;
    bool stopped = false;
};

/// Resumes the waiting routines, in the order in which they were started.
class Scheduler
{
public:
    /// Runs the first step at once, after adding the handle to `list`.
    RoutineHandle Start(Routine routine, std::vector<RoutineHandle>* list = nullptr);

    void RunFrame() { Poll(false); }
    void RunEndOfFrame() { Poll(true); }
    void StopAll();

    int Count() const;

private:
    void Poll(bool endOfFrame);
    static void Advance(Flow& flow);

    std::vector<std::shared_ptr<Flow>> flows;
};
}
