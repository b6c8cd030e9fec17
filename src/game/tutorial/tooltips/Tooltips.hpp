#pragma once

#include "engine/Api.hpp"

namespace Ferrowind
{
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

/// A hand at one side of its parent that keeps nudging towards it.
class TooltipPointingHandUI : public TooltipBase
{
public:
    void ShowAction(PointFrom side);
    void Describe(Fields& fields) override { DODU_BIND(fields, hand); }

private:
    Ref<Widget> hand;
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
