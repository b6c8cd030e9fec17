#pragma once

#include "engine/Math.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace Ferrowind
{

struct Bitmap;

enum class EditKey
{
    Backspace,
    Delete,
    Left,
    Right,
    Home,
    End,
    Enter,
    Tab,
};

/// Something that the player or the system did.
struct WindowEvent
{
    enum class Type
    {
        PointerDown,
        PointerMove,
        PointerUp,
        Wheel,
        Text, ///< Typed or pasted.
        Key,
        Back,
        Minimized, ///< Always followed by one `Restored`; merely switching windows gives neither.
        Restored,
        Resized,
        Quit,
    };

    Type type = Type::Quit;
    Vec2 position{0, 0}; ///< Of the pointer, in pixels from the bottom left.
    Vec2 wheel{0, 0};    ///< In notches; y is positive away from the player.
    std::string text;
    EditKey key = EditKey::Enter;
};

struct WindowOptions
{
    std::string title;
    int width = 1280;
    int height = 720;
    bool offscreen = false; ///< Draws without any display.
};

/// The game's one window with its OpenGL ES 3 context, and what else the game asks of the desktop.
class Window
{
public:
    /// Throws a `std::runtime_error` whose text is one sentence for the player.
    explicit Window(const WindowOptions& options);
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    ~Window();

    glm::ivec2 PixelSize() const;
    bool IsOffscreen() const { return offscreen; }
    bool IsMinimized() const { return minimized; }

    /// Directs drawing to this window, for a process that has several.
    void MakeCurrent();

    /// All that happened since the last call.
    std::vector<WindowEvent> Poll();

    /// Shows what was drawn, then waits so that there are at most 60 frames a second. Call it while minimized too.
    void Present();

    void SetIcon(const Bitmap& icon);

    /// Text events come only while this is on; a phone shows its keyboard meanwhile.
    void SetTextInput(bool on);

    std::string Clipboard() const;
    void SetClipboard(const std::string& text);

    /// Hands a link to the system's browser or mail program.
    bool OpenUrl(const std::string& url);

    /// The player's language, such as "pt_BR" or "en"; empty when the system does not say.
    static std::string SystemLanguage();

private:
    void Close();
    Vec2 ToPixels(int x, int y) const;
    std::optional<WindowEvent> Translate(const SDL_Event& event);
    std::optional<WindowEvent> TranslateKey(const SDL_Event& event) const;
    std::optional<WindowEvent> TranslateWindowChange(int change);

    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool offscreen = false;
    bool minimized = false;
    std::chrono::steady_clock::time_point nextFrame;
};

}
