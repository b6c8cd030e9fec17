/*
 * Pushes raw SDL events into the queue and checks what Window::Poll makes of them.
 */
#include "engine/platform/Window.hpp"

#include <SDL2/SDL.h>
#include <gmock/gmock.h>

namespace Ferrowind
{
TEST(Window, PairsMinimizingWithRestoringAndIgnoresTheFocus)
{
    Window window({.offscreen = true});
    // Empties the queue first, so that events from opening the window are not taken for those of
    // the test.
    window.Poll();
    std::vector<WindowEvent::Type> heard;
    for (const Uint8 change : {SDL_WINDOWEVENT_RESTORED, SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED,
                               SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_MAXIMIZED, SDL_WINDOWEVENT_RESTORED})
    {
        SDL_Event event{.window = {.type = SDL_WINDOWEVENT, .event = change}};
        SDL_PushEvent(&event);
        for (const WindowEvent& polled : window.Poll())
            heard.push_back(polled.type);
    }
    // Six changes give two events: restoring what was never minimized and minimizing twice add
    // nothing.
    EXPECT_THAT(heard, testing::ElementsAre(WindowEvent::Type::Minimized, WindowEvent::Type::Restored));
}

TEST(Window, CountsThePointerFromTheBottomLeft)
{
    Window window({.width = 640, .height = 360, .offscreen = true});
    window.Poll();
    SDL_Event event{.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 10, .y = 0}};
    SDL_PushEvent(&event);
    // SDL counts y from the top, and a pixel is met at its middle: 10 + 0.5 across, and 360 - 0.5
    // up.
    EXPECT_EQ(window.Poll().at(0).position, Vec2(10.5f, 359.5f));
}
}
