#pragma once

#include "engine/input/Listeners.hpp"
#include "engine/platform/Window.hpp"
#include "engine/ui/Widget.hpp"

#include <deque>

namespace Ferrowind
{
/// Turns pointer and key events into taps, drags and typing on the widgets that they are meant for.
class Pointer
{
public:
    struct Snapshot
    {
        Vec2 position{0};
        Vec2 movement{0};
        bool down = false;
        bool pressed = false;
        bool released = false;
        bool backPressed = false;
    };

    void Queue(const WindowEvent& event) { events.push_back(event); }
    void RunFrame();
    const Snapshot& State() const { return state; }

    /// The widget that has the keyboard.
    const Ref<Widget>& Focus() const { return focus; }
    void SetFocus(Ref<Widget> widget) { focus = std::move(widget); }
    bool IsTyping() const;

    /// The widget whose listener would hear a tap, or else a drag, that starts at `point`.
    static Ref<Widget> TargetAt(Vec2 point);

private:
    void Dispatch(const WindowEvent& event);
    void Press();
    void Move();
    void BeginDrag();
    void Release();
    void EndPress();
    void Scroll(Vec2 notches) const;

    std::deque<WindowEvent> events;
    Snapshot state;
    Touch touch;
    Ref<Widget> touched;
    Ref<Widget> pressed;
    Ref<Widget> dragged;
    Ref<Widget> focus;
};
}
