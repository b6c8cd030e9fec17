/*
 * Times frames in this thread's processor time, so waiting and other threads don't count. At the
 * start of each frame MeasureFrame builds the views and interface lists, notes the time since its
 * last run, then draws and notes the longer time.
 */
#include "support/FrameMeter.hpp"

#include "engine/render/Camera.hpp"

#include <ctime>

namespace Ferrowind::Testing
{
void FrameMeter::LeaveOutRasteriser()
{
    setenv("GALLIUM_NOOP", "1", 1);
    setenv("GALLIUM_THREAD", "0", 1);
}

double FrameMeter::ThreadMilliseconds()
{
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

FrameMeter::FrameMeter(Driver& game) : engine(game.GetEngine())
{
    engine.frameBegins.Subscribe(&listening, [this] { MeasureFrame(); });
}

void FrameMeter::MeasureFrame()
{
    for (const Ref<Camera>& camera : Camera::All())
        camera->MakeView(camera->PixelSize());
    for (const Ui::Depth depth : {Ui::Depth::BehindScene, Ui::Depth::OverScene})
    {
        list.Begin(engine.ui.CanvasSize(), engine.ui.PixelsPerUnit());
        engine.ui.Draw(list, depth);
    }
    frames.push_back(ThreadMilliseconds() - frameStart);

    const double drawStart = ThreadMilliseconds();
    engine.Draw();
    // Adds the drawing to the time just noted: 5 ms before it and 2 ms of drawing give 7.
    drawnFrames.push_back(frames.back() + ThreadMilliseconds() - drawStart);
    drawCalls = std::max(drawCalls, engine.GetRenderer()->Stats().drawCalls);
    // Starting again here keeps the extra drawing out of the next frame's time.
    frameStart = ThreadMilliseconds();
}

std::map<std::string, double> FrameMeter::Figures() const
{
    const auto percentile = [](std::vector<double> times, int share) {
        std::ranges::sort(times);
        // With 200 times and a share of 99 this takes index 198 of the sorted list. With no frames
        // `at` throws.
        return times.at(times.size() * share / 100);
    };
    return {{"medianMs", percentile(frames, 50)},
            {"p99Ms", percentile(frames, 99)},
            {"p99WithOpenGlMs", percentile(drawnFrames, 99)},
            {"mostDrawCalls", drawCalls}};
}
}
