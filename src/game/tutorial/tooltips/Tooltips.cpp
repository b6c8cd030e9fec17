#include "game/tutorial/tooltips/Tooltips.hpp"

namespace Ferrowind
{
namespace
{
constexpr float fadeSeconds = 0.25f;
constexpr float nudgeDistance = 30;
constexpr float nudgeSeconds = 0.5f;
}

DODU_COMPONENT(TooltipHorizontalLeftUI);
DODU_COMPONENT(TooltipPointingHandUI);
DODU_COMPONENT(TooltipCustomUI);

void TooltipBase::FadeIn()
{
    Tween::Kill(GetWidget());
    GetWidget().SetAlpha(0);
    Tween::Fade(GetWidget(), 1, fadeSeconds).Delay(fadeSeconds);
}

void TooltipBase::HideAction()
{
    Tween::Kill(GetWidget());
    Tween::KillTagged(this);
    Tween::Fade(GetWidget(), 0, fadeSeconds).OnComplete(this, [this] { DestroyObject(); });
}

void TooltipHorizontalLeftUI::Setup(const std::string& message, Vec2 tip)
{
    text->SetText(message);
    GetWidget().SetCanvasPosition(tip);
}

// The picture points left, with its fingertip on this widget's pivot.
void TooltipPointingHandUI::ShowAction(PointFrom side)
{
    constexpr std::array<Vec2, 4> edges{Vec2(1, 0.5f), Vec2(0.5f, 1), Vec2(0, 0.5f), Vec2(0.5f, 0)};
    const auto index = static_cast<std::size_t>(side);
    GetWidget().SetAnchors(edges[index], edges[index]);
    if (side == PointFrom::Left)
        GetWidget().SetLocalScale({-1, 1, 1});
    else
        GetWidget().SetAngle(90.f * static_cast<float>(index));
    FadeIn();
    Tween::MoveX(hand, hand->X() + nudgeDistance, nudgeSeconds).SetEase(Ease::InOutSine).Yoyo().Tag(this);
}

void TooltipCustomUI::Describe(Fields& fields)
{
    DODU_BIND(fields, contentText, lineMesh, circleImage, markContainer);
    fields.Bind("mark", mark);
    DODU_SETTINGS(fields, lockWidth, lockHeight, enableCircle, circleSize, linePoints, lineThikness, linePivotPadding,
                  circlePivotPadding, borderColor, lineColor, circleColor);
    fields.Choice("lineAnchorType", lineAnchorType, {"top", "right", "bottom", "left"});
    fields.Choice("circleAnchorType", circleAnchorType, {"width", "height"});
}

void TooltipCustomUI::SetPoints()
{
    if (linePoints < 2 || markContainer->ChildCount() == linePoints)
        return;
    for (int index = 0; index < linePoints; ++index)
    {
        const auto point = mark.Instantiate<Widget>(markContainer);
        point->SetName(fmt::format("Mark ({})", index));
        point->SetLocalPosition(Vec3(0));
    }
}

void TooltipCustomUI::ApplyProperties()
{
    TextStyle style = contentText->Style();
    style.wrap = !lockHeight;
    style.minSize = lockWidth && lockHeight ? style.size / 2 : 0;
    contentText->SetStyle(style);
    if (lockWidth)
        contentText->SetWidth(contentText->Width());
    if (lockHeight)
        contentText->SetHeight(contentText->Height());

    GetWidget().Shape().line = borderColor;
    circleImage->SetActive(enableCircle && markContainer->ChildCount() > 1);
    circleImage->Shape().line = circleColor;
    circleImage->SetSize(circleSize);
}

void TooltipCustomUI::OnLateUpdate()
{
    if (!std::exchange(start, true))
        ApplyProperties();
    const Rect box = GetWidget().LocalRect();
    markContainer->SetLocalPosition(Vec3(box.Centre(), 0));
    if (markContainer->ChildCount() > 0)
    {
        const Vec2 half = box.Size() / 2.f;
        const float inset = linePivotPadding;
        constexpr std::array<Vec2, 4> sides{Vec2(0, 1), Vec2(1, 0), Vec2(0, -1), Vec2(-1, 0)};
        const Vec2 side = sides[static_cast<std::size_t>(lineAnchorType)];
        markContainer->Child(0).As<Widget>()->SetLocalPosition(Vec3(side * (half - Vec2(inset)), 0));
    }
    // The line is drawn anew only when a point has moved.
    if (Points() != drawn)
        SetLine();
}

std::vector<Vec2> TooltipCustomUI::Points() const
{
    std::vector<Vec2> points;
    points.reserve(markContainer->ChildCount());
    for (int index = 0; index < markContainer->ChildCount(); ++index)
        points.emplace_back(markContainer->Child(index).As<Widget>()->LocalPosition());
    if (lineTarget && points.size() >= 2)
        points.back() =
            Vec2(GetWidget().ToLocal(Vec3(lineTarget->WorldRect().Centre(), 0))) - GetWidget().LocalRect().Centre();
    return points;
}

void TooltipCustomUI::SetLine()
{
    drawn = Points();
    std::vector<Vec2> points = drawn;
    const Vec2 centre = GetWidget().LocalRect().Centre();
    if (enableCircle && points.size() >= 2)
    {
        circleImage->SetLocalPosition(Vec3(centre + points.back(), 0));
        const bool alongWidth = circleAnchorType == CircleAnchorType::Width;
        const float clearance = circlePivotPadding + (alongWidth ? circleSize.x : circleSize.y) / 2;
        points.back() += alongWidth ? Vec2(clearance, 0) : Vec2(0, clearance);
    }
    lineMesh->SetLocalPosition(Vec3(0));

    std::vector<ColoredVertex> corners;
    const auto quad = [&](const std::array<Vec2, 4>& at) {
        for (const std::size_t index : {0, 1, 2, 0, 2, 3})
            corners.push_back({centre + at[index], lineColor});
    };
    std::optional<std::array<Vec2, 4>> previous;
    for (std::size_t end = 1; end < points.size(); ++end)
    {
        const Vec2 from = points[end - 1];
        const Vec2 to = points[end];
        const float angle = std::atan2(to.y - from.y, to.x - from.x);
        // (0, t/2) turned by the segment's angle.
        const Vec2 across = Vec2(-std::sin(angle), std::cos(angle)) * lineThikness / 2.f;
        const std::array<Vec2, 4> segment{from - across, from + across, to + across, to - across};
        // The bend between two segments is closed by a quad of its own.
        if (previous)
            quad({(*previous)[2], (*previous)[3], segment[0], segment[1]});
        quad(segment);
        previous = segment;
    }
    lineMesh->SetCorners(std::move(corners));
}
}
