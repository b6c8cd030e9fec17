#pragma once

#include "support/Driver.hpp"

#include <map>

namespace Ferrowind::Testing
{
/// For benchmarks: while it lives it times every frame of a game, with all that drawing takes before the renderer hands
/// it to OpenGL, and again with the renderer's OpenGL calls, which also give the number of draw calls.
class FrameMeter
{
public:
    /// Call it before the first window opens. Mesa then takes every call and rasterises nothing.
    static void LeaveOutRasteriser();

    /// The processor time that this thread has used.
    static double ThreadMilliseconds();

    explicit FrameMeter(Driver& game);

    /// The median and the 99th percentile of a frame's time, the 99th of the whole frames, and the most draw calls.
    std::map<std::string, double> Figures() const;

private:
    void MeasureFrame();

    Engine& engine;
    DrawList list;
    Tracked listening;
    std::vector<double> frames;
    std::vector<double> drawnFrames; ///< With the renderer's OpenGL calls too.
    double frameStart = ThreadMilliseconds();
    int drawCalls = 0;
};
}
