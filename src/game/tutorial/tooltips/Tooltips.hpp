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

/// A callout: a text box joined by a line to a point of interest, which may wear a circle. The line starts at the edge
/// of the box and runs through `linePoints`, given from the box's pivot, to `lineTarget` if there is one.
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

    void SetText(std::string value) { contentText->SetText(std::move(value)); }
    void SetLineTarget(Ref<Widget> target) { lineTarget = std::move(target); }
    void Describe(Fields& fields) override;

private:
    void OnLateUpdate() override { SetLine(); }
    void SetLine();
    std::vector<Vec2> Points() const;

    Ref<Text> contentText;
    Ref<Triangles> lineMesh;
    Ref<Widget> circleImage;
    Ref<Widget> lineTarget;
    std::vector<float> linePoints; ///< x y x y ...
    LineAnchorType lineAnchorType = LineAnchorType::Top;
    float lineThikness = 4;
    bool enableCircle = false;
    Color lineColor;
};
}
