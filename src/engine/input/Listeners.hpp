#pragma once

#include "engine/Math.hpp"

#include <string_view>

namespace Ferrowind
{
enum class EditKey;

/// The finger, in canvas units.
struct Touch
{
    Vec2 position{0};
    Vec2 start{0}; ///< Where it went down.
    Vec2 delta{0}; ///< Since the last notice.
};

// A widget, or a component on one, derives from these to hear the finger. A touch goes to the topmost widget under
// it, and from there up to the nearest listener of each kind. Nothing that is not interactable hears it.

class TapListener
{
public:
    virtual ~TapListener() = default;

    /// The finger went down and came up on the widget without dragging anything.
    virtual void OnTap(const Touch& touch) = 0;

    virtual void OnPress(const Touch&) {}
    /// Follows every `OnPress`: when the finger lifts, or when another listener takes it for a drag.
    virtual void OnRelease(const Touch&) {}
};

class DragListener
{
public:
    virtual ~DragListener() = default;

    /// A listener that refuses leaves the drag to the next one up.
    virtual bool AcceptsDrag(const Touch&) const { return true; }
    virtual void OnDragBegin(const Touch&) {}
    virtual void OnDrag(const Touch& touch) = 0;
    virtual void OnDragEnd(const Touch&) {}

    /// Tells whether it used the turn of the mouse wheel.
    virtual bool OnWheel(Vec2 /*notches*/) { return false; }
};

/// Gets the keyboard from a press on it until a press elsewhere.
class KeyListener
{
public:
    virtual ~KeyListener() = default;
    virtual void OnText(std::string_view typed) = 0;
    virtual void OnKey(EditKey key) = 0;
};
}
