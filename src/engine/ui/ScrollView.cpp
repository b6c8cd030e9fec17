/*
 * Scrolls one child by moving its anchored position along one axis, which is also where the offset
 * is read from. Sign makes that offset grow away from the top or left end, whichever the
 * direction. Drags and the wheel place the content at once. The late update then measures the
 * speed of a drag, or lets the content glide and spring back, and raises the change event when the
 * offset differs from the last frame's.
 */
#include "engine/ui/ScrollView.hpp"

#include "engine/Engine.hpp"
#include "engine/time/Time.hpp"

namespace Ferrowind
{
namespace
{
constexpr float friction = 2.5f;  // per second
constexpr float springRate = 12;  // per second
constexpr float restingSpeed = 8; // units per second
constexpr float overdragShare = 0.35f;
constexpr float wheelStep = 140;
constexpr float barWidth = 6;
constexpr float shortestBar = 48;
}

DODU_ELEMENT(ScrollView);

ScrollView::ScrollView()
{
    SetClip(Insets());
}

Ref<Widget> ScrollView::GetContent() const
{
    // The first child stands in until content is set, so that the view can already be measured.
    return content ? content : Child(0).As<Widget>();
}

void ScrollView::SetContent(const Ref<Widget>& value)
{
    content = value;
    velocity = 0;
    if (!content)
        return;
    const bool vertical = direction == Direction::Vertical;
    content->SetAnchors(vertical ? Vec2(0, 1) : Vec2(0, 0), vertical ? Vec2(1, 1) : Vec2(0, 1));
    // With the pivot and the anchors on the same end, an anchored position of 0 along the axis
    // means not scrolled.
    content->SetPivot(vertical ? Vec2(0.5f, 1) : Vec2(0, 0.5f));
    contentMinimum = content->Item().minSize[Axis()];
}

void ScrollView::FillView()
{
    if (!fillView || !content)
        return;
    LayoutItem item = content->Item();
    // Starts from the content's own minimum, not the stretched one, so that it can shrink with the
    // view: a minimum of 200 becomes 600 in a view of 600, and 400 once the view is 400.
    item.minSize[Axis()] = std::max(contentMinimum, Size()[Axis()]);
    if (item.minSize != content->Item().minSize)
        content->SetItem(item);
}

float ScrollView::ContentWidth() const
{
    const Ref<Widget> shown = GetContent();
    return shown ? shown->PreferredWidth() : 0;
}

float ScrollView::ContentHeight(float width) const
{
    const Ref<Widget> shown = GetContent();
    return shown ? shown->PreferredHeight(Axis() == 1 ? width : shown->PreferredWidth()) : 0;
}

float ScrollView::Offset() const
{
    return content ? content->AnchoredPosition()[Axis()] * Sign() : 0;
}

float ScrollView::MaxOffset() const
{
    return content ? std::max(0.f, content->Size()[Axis()] - Size()[Axis()]) : 0;
}

void ScrollView::SetOffset(float value)
{
    velocity = 0;
    Place(std::clamp(value, 0.f, MaxOffset()));
}

void ScrollView::Place(float offset)
{
    if (!content)
        return;
    Vec2 place = content->AnchoredPosition();
    place[Axis()] = offset * Sign();
    content->SetAnchoredPosition(place);
}

Vec2 ScrollView::NormalizedPosition() const
{
    const float fraction = MaxOffset() > 0 ? Offset() / MaxOffset() : 0;
    return Axis() == 1 ? Vec2(0, 1 - fraction) : Vec2(fraction, 0);
}

void ScrollView::SetNormalizedPosition(float value)
{
    SetOffset((Axis() == 1 ? 1 - value : value) * MaxOffset());
}

void ScrollView::Reveal(const Widget& widget)
{
    const Rect bounds = widget.WorldRect();
    const Rect view = LocalRect();
    const float below = std::max(0.f, view.min[Axis()] - ToLocal(Vec3(bounds.min, 0))[Axis()]);
    const float above = std::max(0.f, ToLocal(Vec3(bounds.max, 0))[Axis()] - view.max[Axis()]);
    // A widget 50 below a vertical view adds 50 to the offset; one 50 past the right of a
    // horizontal view does too, through the sign.
    SetOffset(Offset() + (below - above) * Sign());
}

float ScrollView::Along(Vec2 canvasPoint) const
{
    return ToLocal(Vec3(canvasPoint, 0))[Axis()] * Sign();
}

bool ScrollView::AcceptsDrag(const Touch& touch) const
{
    const Vec2 moved = glm::abs(touch.position - touch.start);
    return MaxOffset() > 0 && moved[Axis()] >= moved[1 - Axis()];
}

void ScrollView::OnDragBegin(const Touch& touch)
{
    dragging = true;
    velocity = 0;
    // Taken from where the touch started, so that the way it went before the drag began counts as
    // well.
    grip = Offset() - Along(touch.start);
}

void ScrollView::OnDrag(const Touch& touch)
{
    const float wanted = grip + Along(touch.position);
    // Past an end the content follows at 0.35 of the finger's way: with a maximum of 400, a wanted
    // 500 gives 435.
    Place(Lerp(std::clamp(wanted, 0.f, MaxOffset()), wanted, overdragShare));
}

bool ScrollView::OnWheel(Vec2 notches)
{
    if (MaxOffset() <= 0)
        return false;
    SetOffset(Offset() + (notches.x - notches.y) * wheelStep);
    return true;
}

bool ScrollView::IsPressedOn() const
{
    const Pointer::Snapshot& finger = Engine::Current().pointer.State();
    if (!finger.pressed)
        return false;
    // Walking up from the topmost hit counts a press on a button in the content, but not one on a
    // widget that covers the view.
    for (Ref<Widget> hit = Ui::Current().WidgetAt(finger.position); hit; hit = hit->ParentWidget())
        if (hit.Get() == this)
            return true;
    return false;
}

void ScrollView::OnLateUpdate()
{
    FillView();
    // A finger put down holds a gliding list, so that what it taps stays under it.
    if (IsPressedOn())
        velocity = 0;
    const float seconds = Time::Delta();
    if (dragging && seconds > 0)
        velocity = Lerp(velocity, (Offset() - lastOffset) / seconds, 0.5f);
    else if (velocity != 0 || Offset() != 0)
        Glide(seconds);
    // Compares the old value with the new one, so several moves within a frame, by whatever means,
    // raise one event.
    if (std::exchange(lastOffset, Offset()) != Offset())
        changed.Raise(NormalizedPosition());
}

void ScrollView::Glide(float seconds)
{
    // Exponential decay makes the slowing nearly independent of the frame rate. The part beyond an
    // end shrinks by the spring rate, so 100 units become about 82 after a sixtieth of a second,
    // and the speed there falls at 24 per second instead of 2.5. Decay alone would not reach zero,
    // hence the cut-offs for slow speeds and for less than half a unit.
    const float moved = Offset() + velocity * seconds;
    const float inside = std::clamp(moved, 0.f, MaxOffset());
    const float beyond = (moved - inside) * std::exp(-springRate * seconds);
    velocity *= std::exp(-(moved == inside ? friction : 2 * springRate) * seconds);
    if (std::abs(velocity) < restingSpeed)
        velocity = 0;
    Place(inside + (std::abs(beyond) < 0.5f ? 0 : beyond));
}

void ScrollView::PaintOverChildren(DrawList& list)
{
    const float range = MaxOffset();
    if (range <= 0 || barColor.a <= 0)
        return;
    const Rect view = LocalRect();
    const float room = view.Size()[Axis()];
    // A view of 600 with 600 more to scroll gets a bar of 600 * 600 / 1200 = 300. The clamp below
    // keeps the bar in place during overdrag.
    const float length = std::max(shortestBar, room * room / (room + range));
    const float start = (room - length) * std::clamp(Offset() / range, 0.f, 1.f);
    const Vec2 corner =
        Axis() == 1 ? Vec2(view.max.x - barWidth, view.max.y - start - length) : Vec2(view.min.x + start, view.min.y);
    const Vec2 extent = Axis() == 1 ? Vec2(barWidth, length) : Vec2(length, barWidth);
    list.Shape({corner, corner + extent}, {.fill = barColor, .radius = barWidth});
}

void ScrollView::Describe(Fields& fields)
{
    Widget::Describe(fields);
    fields.Choice("direction", direction, {"vertical", "horizontal"});
    DODU_SETTINGS(fields, barColor, fillView);
    fields.Signal("change", changed);
}
}
