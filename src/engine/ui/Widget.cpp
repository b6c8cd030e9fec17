/*
 * Lays out, draws and hit-tests a tree of rectangles. Changes mark a widget and its ancestors
 * dirty, and the first question about a size or place then arranges the tree from its topmost
 * widget down. A widget's place is the rest position that layout gives its pivot plus an offset of
 * its own, so moving it needs no new layout. Drawing and hit testing go down the same tree with
 * one matrix for each level, in opposite orders, and skip what cannot be seen or touched.
 */
#include "engine/ui/Widget.hpp"

#include "engine/input/Listeners.hpp"
#include "engine/ui/Ui.hpp"

#include <ranges>

namespace Ferrowind
{
namespace
{
/// How far a shadow or an outline may reach beyond a widget.
constexpr float paintMargin = 48;

// Gives null for an inactive object and for one that is no widget, so callers skip both along with
// what lies below them.
Widget* AsActiveWidget(const std::unique_ptr<Object>& object)
{
    return object->IsActive() ? object->AsWidget() : nullptr;
}
}

DODU_ELEMENT(Widget);
DODU_ELEMENT(Canvas);

Widget& Component::GetWidget() const
{
    Widget* widget = object->AsWidget();
    if (!widget)
        throw std::logic_error(object->Name() + " is no widget");
    return *widget;
}

Vec2 Widget::Size() const
{
    EnsureLayout();
    return size;
}

void Widget::SetSize(Vec2 value)
{
    SetLength(0, value.x);
    SetLength(1, value.y);
}

void Widget::SetLength(int axis, float value)
{
    if (IsStretched(axis) && !IsPlacedByParent())
        stretchExtra[axis] += value - Size()[axis];
    else if (!fitsContent[axis] && setSize[axis] == value)
        return;
    setSize[axis] = value;
    fitsContent[axis] = false;
    InvalidateLayout();
}

void Widget::SetAnchors(Vec2 min, Vec2 max)
{
    anchorMin = min;
    anchorMax = max;
    InvalidateLayout();
}

void Widget::SetPivot(Vec2 value)
{
    pivot = value;
    InvalidateLayout();
}

void Widget::StretchToParent(const Insets& insets)
{
    stretchExtra = -insets.Total();
    // With 10 on the left, 30 on the right and a pivot of 0.5, the extra is -40 and the offset 10
    // - 20 = -10. AnchoredIn alone would leave 20 on both sides, and the offset makes that 10 and
    // 30.
    offset = Vec2(insets.left, insets.bottom) + stretchExtra * pivot;
    SetAnchors(Vec2(0), Vec2(1));
}

Rect Widget::LocalRect() const
{
    EnsureLayout();
    return {-pivot * size, (1.f - pivot) * size};
}

std::array<Vec2, 4> Widget::WorldCorners() const
{
    const Rect rect = LocalRect();
    std::array<Vec3, 4> corners{Vec3(rect.min, 0), Vec3(rect.min.x, rect.max.y, 0), Vec3(rect.max, 0),
                                Vec3(rect.max.x, rect.min.y, 0)};
    ToWorld(corners);
    return {Vec2(corners[0]), Vec2(corners[1]), Vec2(corners[2]), Vec2(corners[3])};
}

Rect Widget::WorldRect() const
{
    const auto corners = WorldCorners();
    Rect bounds{corners[0], corners[0]};
    for (const Vec2 corner : corners)
        bounds = {glm::min(bounds.min, corner), glm::max(bounds.max, corner)};
    return bounds;
}

Rect Widget::WorldExtent() const
{
    EnsureLayout();
    return ExtentUnder(ToCanvas());
}

Rect Widget::ExtentUnder(const glm::mat3& toCanvas) const
{
    // Reads the size directly, since WorldExtent has brought the layout of the whole tree up to
    // date before the recursion starts.
    Rect bounds = BoundsUnder(toCanvas, {-pivot * size, (1.f - pivot) * size});
    for (const auto& child : OwnedChildren())
        if (const Widget* widget = AsActiveWidget(child))
            bounds = bounds.Union(widget->ExtentUnder(toCanvas * widget->ToParent()));
    return bounds;
}

Vec3 Widget::LocalPosition() const
{
    EnsureLayout();
    return {restPosition + offset, 0};
}

void Widget::SetLocalPosition(Vec3 value)
{
    EnsureLayout();
    SetAnchoredPosition(Vec2(value) - restPosition);
}

void Widget::SetAnchoredPosition(Vec2 value)
{
    // A move changes no sizes, so just the stored reaches are dropped and the layout stays valid.
    if (std::exchange(offset, value) != value)
        ForgetReach();
}

bool Widget::IsInteractableInHierarchy() const
{
    return interactable && (!parentWidget || parentWidget->IsInteractableInHierarchy());
}

void Widget::SetColor(Color value)
{
    shape.fill = value;
    shape.fillBottom.reset();
}

void Widget::SetLayout(const Layout& value)
{
    layout = value;
    InvalidateLayout();
}

void Widget::SetItem(const LayoutItem& value)
{
    item = value;
    InvalidateLayout();
}

std::vector<Widget*> Widget::ActiveChildren() const
{
    std::vector<Widget*> widgets;
    for (const auto& child : OwnedChildren())
        if (Widget* widget = AsActiveWidget(child))
            widgets.push_back(widget);
    return widgets;
}

void Widget::OnParentChanging(Keep keep)
{
    if (keep == Keep::Local)
        return;
    if (IsPlacedByParent() || IsStretched(0) || IsStretched(1))
    {
        // The size must be read while the old parent still determines it. The anchors are joined
        // before it is set, or SetLength would take it for a stretched one and adjust the extra
        // instead.
        const Vec2 kept = Size();
        SetAnchors(Vec2(0.5f), Vec2(0.5f));
        SetSize(kept);
    }
}

void Widget::OnParentChanged()
{
    // Updated before the layout is invalidated, so that the marks go up through the new ancestors.
    // It is null under an object that is no widget, which makes this widget the top of its own
    // tree.
    parentWidget = RawParent()->AsWidget();
    InvalidateLayout();
}

bool Widget::IsPlacedByParent() const
{
    return parentWidget && parentWidget->layout.kind != Layout::Kind::Anchors && !item.floating;
}

std::vector<const Widget*> Widget::LayoutItems() const
{
    std::vector<const Widget*> items;
    for (const auto& child : OwnedChildren())
        if (const Widget* widget = AsActiveWidget(child); widget && widget->IsPlacedByParent())
            items.push_back(widget);
    return items;
}

float Widget::ContentWidth() const
{
    return layout.kind == Layout::Kind::Anchors ? 0 : layout.NaturalWidth(LayoutItems());
}

float Widget::ContentHeight(float width) const
{
    return layout.kind == Layout::Kind::Anchors ? 0 : layout.HeightFor(LayoutItems(), width);
}

float Widget::Limited(int axis, float length) const
{
    // The minimum wins when the two limits contradict each other.
    return std::max(item.minSize[axis], std::min(length, item.maxSize[axis]));
}

float Widget::PreferredWidth() const
{
    if (!fitsContent.x)
        return setSize.x;
    // A length that was set is returned above as it is; the limits and the padding apply to one
    // that follows the content.
    if (!naturalWidth)
        naturalWidth = Limited(0, ContentWidth() + layout.padding.Total().x);
    return *naturalWidth;
}

float Widget::PreferredHeight(float width) const
{
    if (!fitsContent.y)
        return setSize.y;
    const Vec2 padding = layout.padding.Total();
    // One width is remembered, so asking with another measures again. The content gets the width
    // without the padding, whose height is added afterwards.
    if (!heightAtWidth || heightAtWidth->x != width)
        heightAtWidth = Vec2(width, Limited(1, ContentHeight(width - padding.x) + padding.y));
    return heightAtWidth->y;
}

void Widget::InvalidateLayout()
{
    // Goes all the way up, because an ancestor may fit its content and because EnsureLayout looks
    // at the topmost mark alone.
    for (Widget* widget = this; widget; widget = widget->parentWidget)
    {
        widget->dirty = true;
        widget->naturalWidth.reset();
        widget->heightAtWidth.reset();
        widget->reachKnown = false;
    }
}

void Widget::ForgetReach() const
{
    // Can stop at the first unknown reach: a known one above it was built only from children whose
    // own were known.
    for (const Widget* widget = this; widget && widget->reachKnown; widget = widget->parentWidget)
        widget->reachKnown = false;
}

const Rect& Widget::Reach() const
{
    if (reachKnown)
        return reach;
    // Includes the margin for anticipation, so that Draw still descends to children that are near
    // the view but not yet in it.
    reach = LocalRect().Grown(anticipation);
    // Nothing below a clip is drawn unless the widget that clips is in sight.
    if (!clip)
        for (const auto& child : OwnedChildren())
            if (const Widget* widget = AsActiveWidget(child))
                reach = reach.Union(BoundsUnder(widget->ToParent(), widget->Reach()));
    reachKnown = true;
    return reach;
}

void Widget::InvalidateContent()
{
    // With both lengths set, new content cannot change any rectangle, so no layout is needed.
    if (glm::any(fitsContent))
        InvalidateLayout();
}

Rect Widget::AnchoredIn(const Rect& area) const
{
    const Vec2 span = (anchorMax - anchorMin) * area.Size();
    Vec2 wanted;
    wanted.x = IsStretched(0) ? Limited(0, span.x + stretchExtra.x) : PreferredWidth();
    // The width comes first, since the height of wrapped content depends on it.
    wanted.y = IsStretched(1) ? Limited(1, span.y + stretchExtra.y) : PreferredHeight(wanted.x);
    // Between joined anchors the span is 0, which puts the pivot on the anchor: a width of 200
    // with a pivot of 0.5 starts 100 to its left. The offset is left out here and added by
    // ToParent.
    const Vec2 corner = area.min + anchorMin * area.Size() + (span - wanted) * pivot;
    return {corner, corner + wanted};
}

void Widget::EnsureLayout() const
{
    const Widget* top = this;
    while (top->parentWidget)
        top = top->parentWidget;
    if (top->dirty)
        top->Arrange(top->AnchoredIn({Vec2(0), Ui::Current().CanvasSize()}));
}

void Widget::Arrange(const Rect& place) const
{
    const Vec2 rest = place.min + pivot * place.Size();
    // Handled apart from the size, because children are placed relative to the pivot: a widget
    // that only moves keeps their arrangement.
    if (std::exchange(restPosition, rest) != rest)
        ForgetReach();
    if (std::exchange(size, place.Size()) == place.Size() && !dirty)
        return;
    // Cleared before the children are measured, so that a size asked for in the meantime does not
    // start the arrangement over from the topmost widget.
    dirty = false;
    ForgetReach();

    const Rect area{-pivot * size, (1.f - pivot) * size};
    if (const auto items = LayoutItems(); !items.empty())
    {
        const std::vector<Rect> places = layout.Place(items, layout.padding.Shrink(area));
        for (std::size_t index = 0; index < items.size(); ++index)
            items[index]->Arrange(places[index]);
    }
    // Inactive widgets are measured too, since they are often placed before they are shown.
    for (const auto& child : OwnedChildren())
        if (const Widget* widget = child->AsWidget(); widget && !(widget->IsActive() && widget->IsPlacedByParent()))
            widget->Arrange(widget->AnchoredIn(area));
}

glm::mat3 Widget::ToParent() const
{
    const Vec3 scaling = LocalScale();
    const Quat turn = LocalRotation();
    // The columns are the scaled and turned axes with their depth dropped, so a turn about the
    // vertical axis narrows the widget: 60 degrees halve its width.
    return {Vec3(Vec2(turn * Vec3(scaling.x, 0, 0)), 0), Vec3(Vec2(turn * Vec3(0, scaling.y, 0)), 0),
            Vec3(restPosition + offset, 1)};
}

void Widget::Draw(DrawList& list)
{
    if (alpha <= 0 || LocalScale().x == 0 || LocalScale().y == 0)
        return;
    const Rect rect = LocalRect();
    const DrawList::State outer = list.state;
    list.state.transform *= ToParent();
    // Multiplies down the tree, so a half transparent child in a half transparent parent is drawn
    // at a quarter. Values above 1 count as 1.
    list.state.tint = outer.tint * tint * Color::White().WithAlpha(std::min(alpha, 1.f));
    list.state.greyed |= greyed;
    AdjustLook(list.state);

    const bool visible = list.IsVisible(rect.Grown(paintMargin));
    // A disabled widget paints nothing itself, but its children are still drawn.
    const bool painted = visible && IsEnabled();
    // A panel that has shrunk to nothing, as a list with no rows, leaves no trace.
    const bool hasArea = rect.Width() > 0 && rect.Height() > 0;
    if (painted && hasArea && (shape.fill.a > 0 || shape.fillBottom || shape.lineWidth > 0 || shape.shadow.a > 0))
        list.Shape(rect, shape);
    // Set after the shape, so that the widget's own background and shadow are not cut, but what it
    // paints next and its children are.
    if (clip)
        list.ClipTo(clip->Shrink(rect));
    if (painted)
        Paint(list);
    else if (!visible && IsEnabled() && list.IsVisible(rect.Grown(anticipation)))
        Anticipate(list);
    // What it clips lies inside its own rectangle; what it does not clip may reach beyond it.
    if (clip ? visible : visible || list.IsVisible(Reach()))
        for (const auto& child : OwnedChildren())
            if (Widget* widget = AsActiveWidget(child))
                widget->Draw(list);
    if (painted)
        PaintOverChildren(list);
    // Undoes the transform, the look and the clip together, so that nothing leaks into the next
    // sibling.
    list.state = outer;
}

glm::mat3 Widget::ToCanvas() const
{
    if (parentWidget)
        return parentWidget->ToCanvas() * ToParent();
    // What holds the topmost widget carries the plane of the canvas with it.
    const Ref<Object> holder = Parent();
    const Mat4 above = holder ? holder->WorldMatrix() : Mat4(1);
    return glm::mat3(Vec3(Vec2(above[0]), 0), Vec3(Vec2(above[1]), 0), Vec3(Vec2(above[3]), 1)) * ToParent();
}

bool Widget::TakesTouches()
{
    return IsEnabled() && (blocks || FindPart<TapListener>() || FindPart<DragListener>());
}

void Widget::CollectHits(Vec2 point, std::vector<Ref<Widget>>& hits)
{
    const Rect rect = LocalRect();
    const glm::mat3 toParent = ToParent();
    // A widget scaled to nothing has a matrix without an inverse, so it is left out before the
    // inversion below.
    if (!touchable || alpha <= 0 || std::abs(glm::determinant(toParent)) < 1e-6f)
        return;
    // The point arrives in the parent's space and is handed on in this one's, so each level
    // inverts a single matrix.
    const Vec2 local = glm::inverse(toParent) * Vec3(point, 1);
    if (clip && !clip->Shrink(rect).Contains(local))
        return;
    // Later children are drawn over earlier ones, and all of them over this widget, so this order
    // puts the topmost hit first.
    for (const auto& child : OwnedChildren() | std::views::reverse)
        if (Widget* widget = AsActiveWidget(child))
            widget->CollectHits(local, hits);
    if (rect.Contains(local) && TakesTouches())
        hits.emplace_back(this);
}

std::string Widget::FindFault()
{
    constexpr float tolerance = 1.5f;
    // What has shrunk to nothing, as a panel round an empty list, shows nothing that could be out of place.
    if (Size().x <= 0 || Size().y <= 0)
        return {};
    const Rect room = LocalRect().Grown(tolerance);
    // A clipping widget may hold more than it shows, so its items are not checked.
    for (const Widget* child : clip ? std::vector<const Widget*>() : LayoutItems())
    {
        // Uses the place that layout gave, without the offset, so that an item moved by an
        // animation is not reported. Size() above has already brought these values up to date.
        const Vec2 corner = child->restPosition - child->pivot * child->size;
        if (!room.Contains(corner) || !room.Contains(corner + child->size))
            return child->Name() + " does not fit into it";
    }
    return {};
}

void Widget::Describe(Fields& fields)
{
    Object::Describe(fields);
    DescribePlace(fields);
    DescribeShape(fields);
    layout.Describe(fields);
    item.Describe(fields);
    DODU_SETTINGS(fields, alpha, tint, greyed, interactable, blocks, touchable);
    // Without the field the present clip stays, so a class that clips by default keeps doing so.
    if (const auto clips = fields.Read<bool>("clip"))
        clip = *clips ? std::optional(Insets()) : std::nullopt;
    // The fields were written straight into the members, past the setters that would have
    // invalidated the layout.
    InvalidateLayout();
}

void Widget::DescribePlace(Fields& fields)
{
    // Four rows of four, from the top left; the last of each row and column stretches.
    if (int choice = 0; fields.Choice("anchor", choice,
                                      {"top-left", "top", "top-right", "top-fill", "left", "center", "right",
                                       "middle-fill", "bottom-left", "bottom", "bottom-right", "bottom-fill",
                                       "left-fill", "center-fill", "right-fill", "fill"}))
    {
        // "right" is choice 6, so the step is (2, 1) and both anchors are (1, 0.5). "bottom-fill"
        // is 11, with the step (3, 0): the anchors run from (0, 0) to (1, 0) and the pivot is
        // (0.5, 0).
        const glm::ivec2 step(choice % 4, 2 - choice / 4);
        const glm::bvec2 stretches(step.x == 3, step.y == -1);
        anchorMin = glm::mix(Vec2(step) / 2.f, Vec2(0), stretches);
        anchorMax = glm::mix(Vec2(step) / 2.f, Vec2(1), stretches);
        pivot = (anchorMin + anchorMax) / 2.f;
    }
    // Read after the named anchor, so that single values can override it, and before the inset,
    // which needs the final pivot.
    DODU_SETTINGS(fields, anchorMin, anchorMax, pivot);

    // An inset keeps a distance from the sides that the widget is anchored to.
    if (const auto inset = fields.Read<Insets>("inset"))
    {
        const Vec2 low(inset->left, inset->bottom);
        const Vec2 high(inset->right, inset->top);
        stretchExtra = -inset->Total();
        // A pivot of 0 moves the widget in by the low inset and a pivot of 1 back by the high one;
        // 0.5 takes half of each, so 10 and 30 give -10.
        offset = low * (1.f - pivot) - high * pivot;
    }
    fields.Setting("x", offset.x);
    fields.Setting("y", offset.y);
    // A given length ends fitting to the content along that axis, while a missing one leaves the
    // choice as it was.
    fitsContent.x &= !fields.Setting("width", setSize.x);
    fitsContent.y &= !fields.Setting("height", setSize.y);
    if (const auto degrees = fields.Read<float>("angle"))
        SetAngle(*degrees);
}

void Widget::DescribeShape(Fields& fields)
{
    fields.Setting("fill", shape.fill);
    fields.Setting("fillBottom", shape.fillBottom);
    fields.Setting("radius", shape.radius);
    fields.Setting("line", shape.line);
    fields.Setting("lineWidth", shape.lineWidth);
    fields.Setting("shadow", shape.shadow);
    fields.Setting("shadowBlur", shape.shadowBlur);
    fields.Setting("shadowOffset", shape.shadowOffset);
    fields.Setting("lip", shape.lip);
    fields.Setting("gloss", shape.gloss);
}

Canvas::Canvas()
{
    // Fills the area that it is anchored in, which is the whole canvas when no widget holds it.
    StretchToParent();
    Ui::Current().Register(*this);
}

void Canvas::Describe(Fields& fields)
{
    Widget::Describe(fields);
    DODU_SETTINGS(fields, order);
}
}
