/*
 * Opens an SDL window with an OpenGL ES 3 context, translates SDL's events into the engine's own
 * and paces the frames. Poll drains SDL's queue through the Translate methods, and Present shows
 * the frame and then sleeps until the next is due. The `minimized` flag links the two: window
 * events set it, and Present skips the swap while it holds.
 */
#include "engine/platform/Window.hpp"

#include "engine/platform/Surface.hpp"

#include <SDL.h>

#include <thread>

namespace Ferrowind
{
namespace
{
using Type = WindowEvent::Type;

constexpr std::chrono::microseconds FramePeriod{16'600}; // Just under a display's, so that the two never beat.
constexpr glm::ivec2 SmallestSize{640, 360};

constexpr std::pair<SDL_Keycode, EditKey> EditKeys[] = {
    {SDLK_BACKSPACE, EditKey::Backspace}, {SDLK_DELETE, EditKey::Delete},  {SDLK_LEFT, EditKey::Left},
    {SDLK_RIGHT, EditKey::Right},         {SDLK_HOME, EditKey::Home},      {SDLK_END, EditKey::End},
    {SDLK_RETURN, EditKey::Enter},        {SDLK_KP_ENTER, EditKey::Enter}, {SDLK_TAB, EditKey::Tab},
};

void StartVideo(bool offscreen)
{
    if (offscreen)
    {
        // The override also beats a driver chosen in the environment. Hints have to be set before
        // the video system starts.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    }
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw std::runtime_error(fmt::format("The game cannot open a window ({}).", SDL_GetError()));

    // With no display SDL falls back on a driver that shows nothing, which is only wanted when asked for.
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    // The hint also reflects the environment, so a driver that was asked for in either way passes.
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER) && (driver == "offscreen" || driver == "dummy"))
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw std::runtime_error("The game cannot open a window, because there is no display.");
    }
}
}

Window::Window(const WindowOptions& options) : offscreen(options.offscreen)
{
    StartVideo(offscreen);
    // The attributes only affect windows and contexts created after them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);

    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!context)
    {
        // The reason is read before Close, whose SDL calls could replace it. Close is called by
        // hand because a constructor that throws gets no destructor call.
        const std::string reason = SDL_GetError();
        Close();
        throw std::runtime_error(
            fmt::format("The game needs OpenGL ES 3, which this system does not offer ({}).", reason));
    }
    if (!offscreen)
        SDL_SetWindowMinimumSize(window, SmallestSize.x, SmallestSize.y);
    SDL_GL_SetSwapInterval(1);
}

Window::~Window()
{
    Close();
}

void Window::Close()
{
    if (context)
        SDL_GL_DeleteContext(context);
    if (window)
        SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

glm::ivec2 Window::PixelSize() const
{
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(window, &size.x, &size.y);
    // At least 1 each way, so that callers can divide by the size.
    return glm::max(size, 1);
}

void Window::MakeCurrent()
{
    SDL_GL_MakeCurrent(window, context);
}

Vec2 Window::ToPixels(int x, int y) const
{
    glm::ivec2 points;
    SDL_GetWindowSize(window, &points.x, &points.y);
    // Takes the middle of the point and flips y, so that 0 is at the bottom. In a window of
    // 200x100 points with 400x200 pixels, the top left point (0, 0) becomes (1, 199).
    return Vec2(x + 0.5f, points.y - y - 0.5f) * Vec2(PixelSize()) / Vec2(glm::max(points, 1));
}

std::vector<WindowEvent> Window::Poll()
{
    std::vector<WindowEvent> events;
    for (SDL_Event event; SDL_PollEvent(&event);)
        if (auto translated = Translate(event))
            events.push_back(std::move(*translated));
    return events;
}

/// SDL reports the first finger as the mouse, so touch needs no cases of its own.
std::optional<WindowEvent> Window::Translate(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT)
            return std::nullopt;
        return WindowEvent{event.type == SDL_MOUSEBUTTONDOWN ? Type::PointerDown : Type::PointerUp,
                           ToPixels(event.button.x, event.button.y)};
    case SDL_MOUSEMOTION: return WindowEvent{Type::PointerMove, ToPixels(event.motion.x, event.motion.y)};
    case SDL_MOUSEWHEEL:
        return WindowEvent{Type::Wheel,
                           ToPixels(event.wheel.mouseX, event.wheel.mouseY),
                           {event.wheel.preciseX, event.wheel.preciseY}};
    case SDL_TEXTINPUT: return WindowEvent{.type = Type::Text, .text = event.text.text};
    case SDL_KEYDOWN: return TranslateKey(event);
    case SDL_WINDOWEVENT: return TranslateWindowChange(event.window.event);
    case SDL_QUIT: return WindowEvent{Type::Quit};
    default: return std::nullopt;
    }
}

std::optional<WindowEvent> Window::TranslateKey(const SDL_Event& event) const
{
    const SDL_Keysym& pressed = event.key.keysym;
    // Holding the key down gives a single Back. The edit keys below do repeat, so a held Backspace
    // goes on deleting.
    if ((pressed.sym == SDLK_ESCAPE || pressed.sym == SDLK_AC_BACK) && !event.key.repeat)
        return WindowEvent{Type::Back};
    // A paste arrives as ordinary text, so key listeners need no case for it.
    if (pressed.sym == SDLK_v && (pressed.mod & (KMOD_CTRL | KMOD_GUI)))
        return WindowEvent{.type = Type::Text, .text = Clipboard()};
    for (const auto& [code, key] : EditKeys)
        if (code == pressed.sym)
            return WindowEvent{.type = Type::Key, .key = key};
    return std::nullopt;
}

std::optional<WindowEvent> Window::TranslateWindowChange(int change)
{
    if (change == SDL_WINDOWEVENT_SIZE_CHANGED)
        return WindowEvent{Type::Resized};
    // The exchange reports only the first of several such events in a row.
    if (change == SDL_WINDOWEVENT_MINIMIZED && !std::exchange(minimized, true))
        return WindowEvent{Type::Minimized};
    // A minimized window may come back maximized, so both count. Without a minimize before it,
    // neither gives an event.
    const bool isBack = change == SDL_WINDOWEVENT_RESTORED || change == SDL_WINDOWEVENT_MAXIMIZED;
    if (isBack && std::exchange(minimized, false))
        return WindowEvent{Type::Restored};
    return std::nullopt;
}

void Window::Present()
{
    if (!minimized)
        SDL_GL_SwapWindow(window);
    // After a delay the schedule restarts from now instead of catching up in a burst. If a frame
    // was due at 100 ms and it is now 150, the result is 150 and there is no sleep; the next is
    // due at 166.6.
    nextFrame = std::max(nextFrame + FramePeriod, std::chrono::steady_clock::now());
    std::this_thread::sleep_until(nextFrame);
}

void Window::SetIcon(const Bitmap& icon)
{
    // The temporary surface lasts until the call returns, and SDL keeps a converted copy of its
    // own.
    SDL_SetWindowIcon(window, SurfaceOver(icon).get());
}

void Window::SetTextInput(bool on)
{
    if (on && !SDL_IsTextInputActive())
        SDL_StartTextInput();
    else if (!on && SDL_IsTextInputActive())
        SDL_StopTextInput();
}

std::string Window::Clipboard() const
{
    // SDL allocates the text, so it has to go back through SDL_free.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Window::SetClipboard(const std::string& text)
{
    SDL_SetClipboardText(text.c_str());
}

bool Window::OpenUrl(const std::string& url)
{
    // Links also come from the server, and the system's opener would start local files and programs too.
    const bool isLink = url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
    return isLink && !offscreen && SDL_OpenURL(url.c_str()) == 0;
}

std::string Window::SystemLanguage()
{
    // The locales come as one block with the preferred one first, so a single free releases them
    // all.
    const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> first(SDL_GetPreferredLocales(), SDL_free);
    if (!first || !first->language)
        return "";
    // "en" with "US" gives "en_US"; without a country it is just "en".
    return first->country ? fmt::format("{}_{}", first->language, first->country) : first->language;
}
}
