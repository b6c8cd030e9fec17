#pragma once

#include "engine/input/Listeners.hpp"
#include "engine/ui/Widget.hpp"

namespace Ferrowind
{
/// A window onto a larger widget, at first its first child, which follows the finger, glides on until a finger holds
/// it, springs back at the ends and turns with the mouse wheel. Unless its own size is set, it is as large as that
/// content up to its maximum. With `fillView`, content shorter than the view is stretched to it, so that its own layout
/// can centre what it holds.
class ScrollView : public Widget, public DragListener
{
public:
    enum class Direction
    {
        Vertical,
        Horizontal
    };

    ScrollView();

    Ref<Widget> GetContent() const;
    /// `value` must be a child.
    void SetContent(const Ref<Widget>& value);

    /// How far the content is scrolled from its top or left end, and how far it can be.
    float Offset() const;
    float MaxOffset() const;
    void SetOffset(float value);

    /// From 0 at the left or the bottom to 1 at the right or the top.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(float value);

    /// Scrolls as far as needed to show all of a widget inside the content.
    void Reveal(const Widget& widget);

    /// Raised with the normalized position in each frame in which the content moved.
    Event<Vec2> changed;

    void Describe(Fields& fields) override;

private:
    float ContentWidth() const override;
    float ContentHeight(float width) const override;
    void OnCreate() override { SetContent(GetContent()); }
    void OnLateUpdate() override;
    void PaintOverChildren(DrawList& list) override;

    bool AcceptsDrag(const Touch& touch) const override;
    void OnDragBegin(const Touch& touch) override;
    void OnDrag(const Touch& touch) override;
    void OnDragEnd(const Touch&) override { dragging = false; }
    bool OnWheel(Vec2 notches) override;
    /// Whether a finger went down on the view, or on what it shows, in this frame.
    bool IsPressedOn() const;

    int Axis() const { return direction == Direction::Vertical ? 1 : 0; }
    /// The offset that one unit of movement along the axis makes.
    float Sign() const { return direction == Direction::Vertical ? 1 : -1; }
    float Along(Vec2 canvasPoint) const;
    void Place(float offset);
    void Glide(float seconds);
    void FillView();

    Direction direction = Direction::Vertical;
    Ref<Widget> content;
    Color barColor = Color::Clear();
    bool fillView = false;
    float contentMinimum = 0; ///< The content's own least length along the axis, before the view stretched it.
    bool dragging = false;
    float grip = 0; ///< The offset, less the finger's place along the axis, when the drag began.
    float velocity = 0;
    float lastOffset = 0;
};
}
