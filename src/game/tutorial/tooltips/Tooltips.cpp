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
    DODU_BIND(fields, contentText, lineMesh, circleImage);
    DODU_SETTINGS(fields, linePoints, lineThikness, enableCircle, lineColor);
    fields.Choice("lineAnchorType", lineAnchorType, {"top", "right", "bottom", "left"});
}

std::vector<Vec2> TooltipCustomUI::Points() const
{
    constexpr std::array<Vec2, 4> edges{Vec2(0.5f, 1), Vec2(1, 0.5f), Vec2(0.5f, 0), Vec2(0, 0.5f)};
    const Rect box = GetWidget().LocalRect();
    std::vector<Vec2> points{box.min + box.Size() * edges[static_cast<std::size_t>(lineAnchorType)]};
    for (std::size_t index = 0; index + 1 < linePoints.size(); index += 2)
        points.emplace_back(linePoints[index], linePoints[index + 1]);
    if (lineTarget)
        points.emplace_back(GetWidget().ToLocal(Vec3(lineTarget->WorldRect().Centre(), 0)));
    return points;
}

void TooltipCustomUI::SetLine()
{
    std::vector<Vec2> points = Points();
    const bool circled = enableCircle && points.size() > 1;
    circleImage->SetActive(circled);
    circleImage->SetLocalPosition(Vec3(points.back(), 0));
    lineMesh->SetLocalPosition(Vec3(0));

    std::vector<ColoredVertex> corners;
    for (std::size_t end = 1; end < points.size(); ++end)
    {
        const Vec2 from = points[end - 1];
        if (from == points[end])
            continue;
        // Each segment overshoots by half the line's width, which closes the bends.
        const Vec2 along = glm::normalize(points[end] - from);
        const bool stopsAtCircle = circled && end + 1 == points.size();
        const Vec2 to = points[end] + along * (stopsAtCircle ? -circleImage->Width() : lineThikness) / 2.f;
        const Vec2 across = Vec2(-along.y, along.x) * lineThikness / 2.f;
        for (const Vec2 corner : {from - across, from + across, to + across, from - across, to + across, to - across})
            corners.push_back({corner, lineColor});
    }
    lineMesh->SetCorners(std::move(corners));
}
}
