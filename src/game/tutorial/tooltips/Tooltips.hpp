#pragma once

#include "engine/Api.hpp"

namespace Ferrowind
{
/// A widget that the screen shows now.
struct ShownWidget
{
    Widget* widget;
    Rect area; ///< The part of its rectangle that shows.
    Rect ink;  ///< Where it draws there: a label's letters, or else its whole area.
};

/// What the screen shows now, back to front, but for `skip` and what lies on it: each widget that is switched on, not
/// faded out and inside its masks. What lies under a face over the whole screen is left out, as the player cannot read
/// it. The widgets live until the frame ends.
std::vector<ShownWidget> ShownWidgets(const Widget& skip);

/// Something that a screen lays over a control: it fades in after a moment, and is destroyed once faded out.
class TooltipBase : public Component
{
public:
    void HideAction();

protected:
    void FadeIn();
};

/// A text bubble whose tip is on its left.
class TooltipHorizontalLeftUI : public TooltipBase
{
public:
    /// `tip` is on the canvas.
    void Setup(const std::string& message, Vec2 tip);
    void ShowAction() { FadeIn(); }
    void Describe(Fields& fields) override { DODU_BIND(fields, text); }

private:
    Ref<Text> text;
};

enum class PointFrom
{
    Right,
    Above,
    Left,
    Below
};

/// A hand beside its parent that keeps nudging towards it. It takes the first place, from the middle of the side asked
/// for on round the parent's sides and then its corners, where it stays on the screen and covers no letters, icons or
/// controls but the parent's own; where each covers something, the one that covers least, letters and icons first,
/// and only then a smaller hand. It moves when what lies around its parent changes.
class TooltipPointingHandUI : public TooltipBase
{
public:
    void ShowAction(PointFrom side);
    void Describe(Fields& fields) override { DODU_BIND(fields, hand); }

    /// Where the picture lies as it nudges, on the canvas.
    Rect InkBounds() const;

    /// What lies on the screen beside the target: the rectangles of the letters and icons that the player reads, and
    /// of the controls.
    struct Around
    {
        std::vector<Rect> labels;
        std::vector<Rect> controls;
    };

private:
    void OnLateUpdate() override;
    struct Placing
    {
        /// The four sides in the order of `PointFrom`, and then the corners above right, below right, above left and
        /// below left, from which the hand points aslant.
        int from = 0;
        float along = 0.5f; ///< Where on a side of the parent the fingertip rests, from its left or bottom.
        float size = 1;

        bool operator==(const Placing&) const = default;
    };

    void Place(const Placing& at);
    /// How much of what the player needs the hand would cover from there, in square canvas units.
    float Covered(const Placing& at, const Around& around);
    /// Takes the place that covers least, keeping the present one unless another is better.
    void Settle();

    Ref<Widget> hand;
    PointFrom side = PointFrom::Right; ///< The one asked for, from which the search goes round.
    Placing placing;
    float restX = 0;
    float sinceCheck = 0;
};

/// A callout: a text box joined by a line to a point of interest, which may wear a circle. The line runs through the
/// children of `markContainer`, placed from the box's centre; the first keeps to the edge named by `lineAnchorType`,
/// and the last follows `lineTarget` when there is one.
class TooltipCustomUI : public Component
{
public:
    enum class LineAnchorType
    {
        Top,
        Right,
        Bottom,
        Left
    };

    /// The axis along which the line's end keeps clear of the circle.
    enum class CircleAnchorType
    {
        Width,
        Height
    };

    void SetText(std::string value) { contentText->SetText(std::move(value)); }
    void SetLineTarget(Ref<Widget> target) { lineTarget = std::move(target); }
    /// Draws the line again with the points as they are now.
    void SetLine();
    /// Makes `linePoints` points from `mark`, unless there are that many already or fewer than two are asked for.
    void SetPoints();
    void Describe(Fields& fields) override;

private:
    void OnLateUpdate() override;
    void ApplyProperties();
    std::vector<Vec2> Points() const;

    Ref<Text> contentText;
    Ref<Triangles> lineMesh;
    Ref<Widget> circleImage;
    Ref<Widget> markContainer;
    Template mark;
    Ref<Widget> lineTarget;
    bool lockWidth = false;
    bool lockHeight = false;
    bool enableCircle = false;
    Vec2 circleSize{64, 64};
    int linePoints = 0;
    float lineThikness = 2;
    float linePivotPadding = 20;
    float circlePivotPadding = -10;
    LineAnchorType lineAnchorType = LineAnchorType::Top;
    CircleAnchorType circleAnchorType = CircleAnchorType::Width;
    Color borderColor = Color::White();
    Color lineColor = Color::White();
    Color circleColor = Color::White();
    bool start = false;
    std::vector<Vec2> drawn; ///< The points of the line as last drawn.
};
}
