#pragma once

#include "base/Random.hpp"
#include "engine/audio/Mixer.hpp"
#include "engine/content/Content.hpp"
#include "engine/input/Pointer.hpp"
#include "engine/platform/Preferences.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/time/Scheduler.hpp"
#include "engine/time/Time.hpp"
#include "engine/time/Tween.hpp"
#include "engine/ui/Ui.hpp"

namespace Ferrowind
{
/// All that a run depends on besides its input, so that the same settings and input replay the same game.
struct EngineSettings
{
    std::filesystem::path contentFolder;
    std::filesystem::path dataFolder;
    std::uint64_t seed = 0;
    std::function<std::int64_t()> wallClock; ///< Milliseconds since 1970.
    std::string systemLanguage = "en_US";
    bool audible = false; ///< Whether to use the sound device.
};

/// Owns the parts of the engine and runs the frame. There is one at a time; the game reaches it through Api.hpp.
class Engine
{
    /// Makes this the current engine before any part is built, and until the last is gone.
    struct Claim
    {
        explicit Claim(Engine& engine);
        ~Claim();
    } claim;

    EngineSettings settings;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;

public:
    explicit Engine(EngineSettings engineSettings);
    ~Engine();

    static Engine& Current();
    const EngineSettings& Settings() const { return settings; }

    /// Without a window the game runs just the same, and nothing can be drawn.
    void OpenWindow(const WindowOptions& options);
    Window* GetWindow() const { return window.get(); }
    Renderer* GetRenderer() const { return renderer.get(); }

    /// Takes an event whose positions are in canvas units. Touches and keys take effect in the next frame.
    void Handle(const WindowEvent& event);

    /// Runs one frame, `seconds` after the one before.
    void Step(double seconds);
    void Draw();

    /// Plays in the window, in real time, until the game quits.
    void Run();

    /// Takes effect when the frame ends.
    void Quit() { quitWanted = true; }
    bool IsRunning() const { return running; }

    /// Raised first in each frame: the moment at which services deliver their replies.
    Event<> frameBegins;

    Clocks clocks;
    Random random;
    Preferences preferences;
    Content content;
    Mixer mixer{settings.audible};
    Ui ui;
    Pointer pointer;
    Scheduler scheduler;
    Tweens tweens;
    Scene scene;

private:
    DrawList drawList;
    bool quitWanted = false;
    bool running = true;
    bool paused = false;
};
}
