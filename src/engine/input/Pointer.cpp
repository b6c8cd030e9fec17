/*
 * Works off the queued window events once a frame and turns them into calls on widget listeners.
 * Dispatch updates the touch and hands it to Press, Move, Release or Scroll, while text and keys
 * go to the focused widget. Press remembers the widgets concerned; Move may then turn the touch
 * into a drag, which ends the press, and Release reports a tap or the end of the drag.
 */
#include "engine/input/Pointer.hpp"

#include "engine/ui/Ui.hpp"

namespace Ferrowind
{
namespace
{
/// How far a finger may slip before a tap becomes a drag.
constexpr float dragThreshold = 16;

/// The listener on `widget`, if it may hear the finger now.
template <class Listener>
Listener* ListenerOn(const Ref<Widget>& widget)
{
    const bool open = widget && widget->IsActiveInHierarchy() && widget->IsInteractableInHierarchy();
    Listener* listener = open ? widget->FindPart<Listener>() : nullptr;
    // The cast result is used unchecked, so every listener on a widget must also be a Behaviour.
    return listener && dynamic_cast<Behaviour*>(listener)->IsLive() ? listener : nullptr;
}

template <class Listener>
Listener* AnyListenerOn(const Ref<Widget>& widget)
{
    // Used for the closing calls, so that a listener switched off in the meantime still hears its
    // release or drag end.
    return widget ? widget->FindPart<Listener>() : nullptr;
}

/// A listener that is switched off still keeps the touch from those above it.
template <class Listener>
Ref<Widget> Nearest(Ref<Widget> widget)
{
    while (widget && !widget->FindPart<Listener>())
        widget = widget->ParentWidget();
    return ListenerOn<Listener>(widget) ? widget : nullptr;
}

template <class Accepts>
Ref<Widget> NearestDraggable(Ref<Widget> widget, Accepts accepts)
{
    // Unlike Nearest, this passes over listeners that are switched off or refuse, and goes on
    // upwards.
    for (; widget; widget = widget->ParentWidget())
        if (auto* listener = ListenerOn<DragListener>(widget); listener && accepts(*listener))
            break;
    return widget;
}
}

Ref<Widget> Pointer::TargetAt(Vec2 point)
{
    const Ref<Widget> hit = Ui::Current().WidgetAt(point);
    const Ref<Widget> tapped = Nearest<TapListener>(hit);
    return tapped ? tapped : NearestDraggable(hit, [](DragListener&) { return true; });
}

bool Pointer::IsTyping() const
{
    return ListenerOn<KeyListener>(focus) != nullptr;
}

void Pointer::RunFrame()
{
    // Position and down carry over; the other fields start afresh and so describe one frame only.
    state = {.position = state.position, .down = state.down};
    // A release waits for the next frame, so that even the shortest tap is seen as down once.
    while (!events.empty() && !(state.pressed && events.front().type == WindowEvent::Type::PointerUp))
    {
        Protected("a touch", [this] { Dispatch(events.front()); });
        // Removed only after handling, since Dispatch works on a reference to it.
        events.pop_front();
    }
}

void Pointer::Dispatch(const WindowEvent& event)
{
    using enum WindowEvent::Type;
    if (event.type == PointerDown || event.type == PointerMove || event.type == PointerUp || event.type == Wheel)
    {
        // The delta needs the old position, so it comes before the update.
        touch.delta = event.position - touch.position;
        touch.position = state.position = event.position;
    }
    switch (event.type)
    {
    case PointerDown: return Press();
    case PointerMove: return Move();
    case PointerUp: return Release();
    case Wheel: return Scroll(event.wheel);
    case Back: state.backPressed = true; break;
    default: break;
    }

    if (auto* typist = ListenerOn<KeyListener>(focus); typist && event.type == Text)
        typist->OnText(event.text);
    else if (typist && event.type == Key)
        typist->OnKey(event.key);
}

void Pointer::Press()
{
    // A second press without a release first finishes the earlier one, so that each OnPress keeps
    // its OnRelease.
    if (state.down)
        Release();
    state.down = state.pressed = true;
    touch = {touch.position, touch.position};
    touched = Ui::Current().WidgetAt(touch.position);
    focus = Nearest<KeyListener>(touched);
    pressed = Nearest<TapListener>(touched);
    if (auto* listener = ListenerOn<TapListener>(pressed))
        listener->OnPress(touch);
}

void Pointer::Move()
{
    state.movement += touch.delta;
    // A slip of exactly 16 is still a tap. BeginDrag clears `touched`, so a drag is sought only
    // once per touch.
    if (touched && glm::distance(touch.position, touch.start) > dragThreshold)
        BeginDrag();
    if (auto* listener = ListenerOn<DragListener>(dragged))
        listener->OnDrag(touch);
}

void Pointer::BeginDrag()
{
    // If nobody accepts, the press stays and can still become a tap.
    dragged = NearestDraggable(std::exchange(touched, nullptr),
                               [this](DragListener& listener) { return listener.AcceptsDrag(touch); });
    if (!dragged)
        return;
    EndPress();
    dragged->FindPart<DragListener>()->OnDragBegin(touch);
}

void Pointer::EndPress()
{
    if (auto* listener = AnyListenerOn<TapListener>(std::exchange(pressed, nullptr)))
        listener->OnRelease(touch);
}

void Pointer::Release()
{
    if (!std::exchange(state.down, false))
        return;
    state.released = true;
    touched = nullptr;
    // Worked out before EndPress clears `pressed`. The finger must come up over the same tap
    // widget that it went down on.
    const bool tapped = pressed && Nearest<TapListener>(Ui::Current().WidgetAt(touch.position)) == pressed;
    const Ref<Widget> target = pressed;
    EndPress();
    // The listener is looked up again, because OnRelease may have switched it off.
    if (auto* listener = tapped ? ListenerOn<TapListener>(target) : nullptr)
        listener->OnTap(touch);
    if (auto* listener = AnyListenerOn<DragListener>(std::exchange(dragged, nullptr)))
        listener->OnDragEnd(touch);
}

void Pointer::Scroll(Vec2 notches) const
{
    // The search itself delivers the wheel: it ends at the first listener that uses the turn.
    NearestDraggable(Ui::Current().WidgetAt(touch.position),
                     [notches](DragListener& listener) { return listener.OnWheel(notches); });
}
}
