#pragma once

#include "engine/render/DrawList.hpp"
#include "engine/scene/Object.hpp"
#include "engine/ui/Layout.hpp"

namespace Ferrowind
{
/// A rectangle of the user interface. Any widget can paint a rounded shape, lay out and clip its children, and fade
/// or switch off all that is below it.
///
/// Its size is set, or stretched between its anchors, or else what its content needs. Layout is worked out when
/// somebody asks for a size or a position, and only for what has changed, so every answer is up to date.
class Widget : public Object
{
public:
    /// The pivot's offset from the anchors; in a row, column or grid, from the place given to it.
    Vec2 AnchoredPosition() const { return offset; }
    void SetAnchoredPosition(Vec2 value);
    float X() const { return offset.x; }
    float Y() const { return offset.y; }
    void SetX(float value) { SetAnchoredPosition({value, offset.y}); }
    void SetY(float value) { SetAnchoredPosition({offset.x, value}); }

    Vec2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    void SetSize(Vec2 value);
    void SetWidth(float value) { SetLength(0, value); }
    void SetHeight(float value) { SetLength(1, value); }

    /// On which axes no size is set.
    glm::bvec2 FitsContent() const { return fitsContent; }

    /// Fractions of the parent's rectangle from its bottom left.
    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 value);
    void StretchToParent(const Insets& insets = {});

    /// Around the pivot, in its own units.
    Rect LocalRect() const;
    /// The upright bounds of its four corners on the canvas.
    Rect WorldRect() const;
    /// Bottom left, top left, top right, bottom right.
    std::array<Vec2, 4> WorldCorners() const;
    /// The upright bounds on the canvas of its rectangle and those of all that is active below it.
    Rect WorldExtent() const;
    Vec2 CanvasPosition() const { return Position(); }
    void SetCanvasPosition(Vec2 value) { SetPosition(Vec3(value, 0)); }
    void SetAngle(float degrees) { SetLocalEuler({0, 0, degrees}); }

    Vec3 LocalPosition() const override;
    void SetLocalPosition(Vec3 value) override;

    /// The opacity of this widget and all below it. What is fully transparent takes no touches.
    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value; }

    /// When false, nothing at or below it hears the finger, though it still covers what lies behind.
    bool IsInteractable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    bool IsInteractableInHierarchy() const;

    /// Whether its rectangle stops touches although it does not listen to them.
    void SetBlocks(bool value) { blocks = value; }
    /// When false, touches pass through it and all below it.
    void SetTouchable(bool value) { touchable = value; }

    /// The colour that stands for this widget: a shape's fill, a text's colour, a picture's tint.
    virtual Color GetColor() const { return shape.fill; }
    virtual void SetColor(Color value);
    ShapePaint& Shape() { return shape; }

    /// Both apply to all below it as well.
    void SetTint(Color value) { tint = value; }
    void SetGreyed(bool value) { greyed = value; }

    /// Cuts off what lies outside its rectangle, made smaller by `insets`.
    void SetClip(std::optional<Insets> insets)
    {
        clip = insets;
        ForgetReach();
    }
    const std::optional<Insets>& Clip() const { return clip; }

    const Layout& GetLayout() const { return layout; }
    void SetLayout(const Layout& value);
    const LayoutItem& Item() const { return item; }
    void SetItem(const LayoutItem& value);

    /// The size that it asks its parent for.
    float PreferredWidth() const;
    float PreferredHeight(float width) const;
    float Limited(int axis, float length) const;
    virtual bool CanShrink() const { return fitsContent.x; }

    Widget* AsWidget() final { return this; }
    Widget* ParentWidget() const { return parentWidget; }
    std::vector<Widget*> ActiveChildren() const;

    /// Records it and all below it, leaving out what lies wholly outside the clip.
    void Draw(DrawList& list);

    /// Adds what takes a touch at `point`, given in the parent's units, topmost first.
    void CollectHits(Vec2 point, std::vector<Ref<Widget>>& hits);

    /// What a tester would object to here, such as a label that does not fit; empty when all is well.
    virtual std::string FindFault();

    void Describe(Fields& fields) override;

protected:
    /// The room that its own content needs, without the padding.
    virtual float ContentWidth() const;
    virtual float ContentHeight(float width) const;
    Rect ContentRect() const { return layout.padding.Shrink(LocalRect()); }

    /// Paints its own content, over its shape and under its children.
    virtual void Paint(DrawList&) {}
    virtual void PaintOverChildren(DrawList&) {}
    /// Instead of `Paint` while it lies out of sight but within `anticipation`, so that it can ready what it will paint
    /// when it comes into view.
    virtual void Anticipate(DrawList&) {}
    /// How far out of sight, in its own units, a widget is anticipated: a list scrolled at a screenful a second takes a
    /// good dozen frames to bring it into view.
    static constexpr float anticipation = 240;
    /// May change how it and all below it are drawn in this frame.
    virtual void AdjustLook(DrawList::State&) const {}

    /// Says that the room which it needs may have changed.
    void InvalidateLayout();
    void InvalidateContent();

    void OnChildrenChanged() override { InvalidateLayout(); }
    void OnParentChanging(Keep keep) override;
    void OnParentChanged() override;
    void OnTurnedOrScaled() override { ForgetReach(); }

    Layout layout;
    bool blocks = false;

private:
    friend class Ui;

    void DescribePlace(Fields& fields);
    void DescribeShape(Fields& fields);
    void SetLength(int axis, float value);
    bool IsStretched(int axis) const { return anchorMin[axis] != anchorMax[axis]; }
    bool IsPlacedByParent() const;
    std::vector<const Widget*> LayoutItems() const;
    Rect AnchoredIn(const Rect& area) const;
    void EnsureLayout() const;
    void Arrange(const Rect& place) const;
    glm::mat3 ToParent() const;
    glm::mat3 ToCanvas() const;
    Rect ExtentUnder(const glm::mat3& toCanvas) const;
    /// Upright bounds, in its own units, of all that it and what is active below it may paint or anticipate.
    const Rect& Reach() const;
    /// Says that it or something below it has moved, resized, come or gone.
    void ForgetReach() const;
    bool TakesTouches();

    Widget* parentWidget = nullptr;
    LayoutItem item;
    Vec2 anchorMin{0.5f};
    Vec2 anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 offset{0};
    Vec2 setSize{0};
    Vec2 stretchExtra{0}; ///< On a stretched axis, how much longer it is than the span of its anchors.
    glm::bvec2 fitsContent{true};

    ShapePaint shape{.fill = Color::Clear()};
    Color tint;
    float alpha = 1;
    std::optional<Insets> clip;
    bool greyed = false;
    bool interactable = true;
    bool touchable = true;

    // What layout has worked out.
    mutable Vec2 size{0};
    mutable Vec2 restPosition{0};
    mutable std::optional<float> naturalWidth;
    mutable std::optional<Vec2> heightAtWidth;
    mutable bool dirty = true;
    // Kept from one frame to the next. While a widget's reach is known, so is that of all that is active below it.
    mutable Rect reach;
    mutable bool reachKnown = false;
};

/// The top of a tree of widgets, as large as the screen. Those of a higher order are drawn later and touched first;
/// one of a negative order lies behind the 3D scene.
class Canvas : public Widget
{
public:
    Canvas();

    int Order() const { return order; }
    void Describe(Fields& fields) override;

private:
    int order = 0;
};
}
