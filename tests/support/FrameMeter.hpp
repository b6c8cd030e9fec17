#pragma once

#include "support/Driver.hpp"

#include <map>

namespace Ferrowind::Testing
{
/// For benchmarks: while it lives it times every frame of a game, with all that drawing takes before the renderer hands
/// it to OpenGL. Now and then it does that too, untimed, to count the draw calls.
class FrameMeter
{
public:
    /// Call it before the first window opens. Mesa then takes every call and rasterises nothing.
    static void LeaveOutRasteriser();

    /// The processor time that this thread has used.
    static double ThreadMilliseconds();

    explicit FrameMeter(Driver& game);

    /// The median and the 99th percentile of a frame's time, and the most draw calls, by name.
    std::map<std::string, double> Figures() const;

private:
    void MeasureFrame();

    Engine& engine;
    DrawList list;
    Tracked listening;
    std::vector<double> frames;
    double frameStart = ThreadMilliseconds();
    int drawCalls = 0;
};
}
