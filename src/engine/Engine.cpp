/*
 * Builds the parts of the engine, runs them through each frame in a fixed order and takes them
 * down again. Run turns window events into canvas units for Handle, then calls Step and Draw;
 * without a window, a caller can drive Handle and Step itself. Handle queues touches and keys for
 * the next Step, which also carries out a wanted quit once the frame's work is done.
 */
#include "engine/Engine.hpp"

#include "engine/render/Camera.hpp"

#include <chrono>

namespace Ferrowind
{
namespace
{
Engine* current = nullptr;

constexpr std::int64_t framesBetweenSaves = 60;
}

Engine::Claim::Claim(Engine& engine)
{
    // When this throws, the destructor of the failed claim does not run, so the first engine stays
    // current.
    if (current)
        throw std::logic_error("Only one engine can run at a time");
    current = &engine;
}

Engine::Claim::~Claim()
{
    current = nullptr;
}

// Members are built in the order of their declaration, so `settings` must stay ahead of those that
// read it. The parameter has been moved from by then.
Engine::Engine(EngineSettings engineSettings)
    : claim(*this),
      settings(std::move(engineSettings)),
      random(settings.seed),
      preferences(settings.dataFolder / "preferences.json"),
      content(settings.contentFolder),
      ui(content)
{
}

// Routines go first, as what their frames hold may still use objects.
Engine::~Engine()
{
    if (window)
        Texture::DecodeAhead(false);
    scheduler.StopAll();
    tweens.Clear();
    scene.Clear();
}

Engine& Engine::Current()
{
    if (!current)
        throw std::logic_error("No engine is running");
    return *current;
}

void Engine::OpenWindow(const WindowOptions& options)
{
    window = std::make_unique<Window>(options);
    // Needs the window, so it is made after it and, being declared later, destroyed before it.
    renderer = std::make_unique<Renderer>(*window);
    ui.FitTo(window->PixelSize());
    Texture::DecodeAhead(true);
}

void Engine::Handle(const WindowEvent& event)
{
    using enum WindowEvent::Type;
    if (event.type == Quit)
        quitWanted = true;
    else if (event.type == Minimized || event.type == Restored)
    {
        // The exchange compares the old state with the new, so a second Minimized in a row does
        // not notify the scene again.
        if (std::exchange(paused, event.type == Minimized) != (event.type == Minimized))
            scene.NotifyPause(paused);
        mixer.SetSuspended(paused);
        preferences.Flush();
    }
    else
        pointer.Queue(event);
}

void Engine::Step(double seconds)
{
    if (!running)
        return;
    // Comes first, so that the rest of the frame sees the new time. The calls up to FreeDestroyed
    // keep the order that Api.hpp promises the game.
    clocks.Advance(seconds);
    Protected("a scene load", [this] { scene.LoadPending(); });
    frameBegins.Raise();
    pointer.RunFrame();
    scene.RunUpdates();
    tweens.RunFrame();
    scheduler.RunFrame();
    scene.RunLateUpdates();
    scheduler.RunEndOfFrame();
    scene.FreeDestroyed();
    mixer.Advance(static_cast<float>(seconds));

    // Looked at once, after the frame's work, so a quit asked for at any point still lets the
    // frame finish.
    if (quitWanted)
    {
        scene.NotifyQuit();
        running = false;
    }
    // The disk may take longer than a frame.
    if (!running)
        preferences.Flush();
    else if (clocks.frame % framesBetweenSaves == 0)
        preferences.FlushInBackground();
}

// Needs OpenWindow first, as that makes the renderer. What is drawn later covers what came before,
// so the cameras must come between the two sets of canvases.
void Engine::Draw()
{
    const auto drawCanvases = [this](Ui::Depth depth) {
        drawList.Begin(ui.CanvasSize(), ui.PixelsPerUnit());
        ui.Draw(drawList, depth);
        renderer->Draw(drawList);
    };
    renderer->BeginFrame(ThemeColor("ink"));
    drawCanvases(Ui::Depth::BehindScene);
    DrawCameras(*renderer);
    drawCanvases(Ui::Depth::OverScene);
}

void Engine::Run()
{
    using Clock = std::chrono::steady_clock;
    for (auto previous = Clock::now(); running; window->Present())
    {
        // Before the events, whose pixel positions are divided by the scale set here: at 1.5
        // pixels per unit, pixel 300 is unit 200.
        ui.FitTo(window->PixelSize());
        for (WindowEvent& event : window->Poll())
        {
            event.position /= ui.PixelsPerUnit();
            Handle(event);
        }
        const auto now = Clock::now();
        // Measures from one step to the next, so the time spent on drawing and presenting counts
        // towards the following step.
        Step(std::chrono::duration<double>(now - std::exchange(previous, now)).count());
        window->SetTextInput(pointer.IsTyping());
        // Only drawing stops during a pause; Step goes on running.
        if (!paused)
            Protected("drawing", [this] { Draw(); });
    }
}
}
