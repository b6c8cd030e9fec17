/*
 * Offers the game free functions that find the running engine anew at each call. All but the
 * Display functions, which ask the current Ui, go through Engine::Current and so throw when no
 * engine exists.
 */
#include "engine/Api.hpp"

#include "engine/Engine.hpp"

namespace Ferrowind
{
Random& Rng()
{
    // One sequence serves all callers, so an extra draw anywhere changes the results of later ones
    // in a replay.
    return Engine::Current().random;
}

void Application::Quit()
{
    Engine::Current().Quit();
}

const std::filesystem::path& Application::DataFolder()
{
    // Refers into the engine's settings, so it must not be kept beyond the engine.
    return Engine::Current().Settings().dataFolder;
}

const std::string& Application::SystemLanguage()
{
    return Engine::Current().Settings().systemLanguage;
}

void Application::OpenUrl(const std::string& url)
{
    Log::Info("Opening {}", url);
    Window* window = Engine::Current().GetWindow();
    // The order matters: a missing or offscreen window ends the test before anything is opened,
    // and without a warning.
    if (window && !window->IsOffscreen() && !window->OpenUrl(url))
        Log::Warning("No program opened {}", url);
}

void Application::CopyToClipboard(const std::string& text)
{
    Log::Info("Copied {}", text);
    if (Window* window = Engine::Current().GetWindow())
        window->SetClipboard(text);
}

Vec2 Display::Size()
{
    return Ui::Current().CanvasSize();
}

Rect Display::SafeArea()
{
    return {Vec2(0), Size()};
}

Vec2 Input::PointerPosition()
{
    return Engine::Current().pointer.State().position;
}

bool Input::IsDown()
{
    return Engine::Current().pointer.State().down;
}

bool Input::WasPressed()
{
    return Engine::Current().pointer.State().pressed;
}

bool Input::WasReleased()
{
    return Engine::Current().pointer.State().released;
}

bool Input::WasBackPressed()
{
    return Engine::Current().pointer.State().backPressed;
}

float Input::HorizontalAxis()
{
    // A movement of 30 canvas units in this frame gives 3, so the result is not limited to the
    // range from -1 to 1.
    return Engine::Current().pointer.State().movement.x / 10;
}
}
