/*
 * Shows hints over the screen: a bubble, a nudging hand and a callout with a line. The hand does
 * most of the work: ShownWidgets walks the widget tree for what the player can see, AroundTarget
 * sorts that into labels and controls, and Settle scores possible places against them and takes
 * the best. The callout instead compares its points with those last drawn in each late update, and
 * rebuilds its mesh when they differ.
 */
#include "game/tutorial/tooltips/Tooltips.hpp"

namespace Ferrowind
{
namespace
{
constexpr float fadeSeconds = 0.25f;
constexpr float nudgeDistance = 30;
constexpr float nudgeSeconds = 0.5f;

float Area(const Rect& rect)
{
    return rect.IsEmpty() ? 0 : rect.Width() * rect.Height();
}
}

DODU_COMPONENT(TooltipHorizontalLeftUI);
DODU_COMPONENT(TooltipPointingHandUI);
DODU_COMPONENT(TooltipCustomUI);

std::vector<ShownWidget> ShownWidgets(const Widget& skip)
{
    constexpr float faintest = 0.05f;
    constexpr float backdropOpacity = 0.5f;
    constexpr float backdropShare = 0.9f;
    std::vector<ShownWidget> shownWidgets;
    const float screen = Area(Display::SafeArea());
    // A std::function, because the lambda has to call itself by name.
    const std::function<void(Widget&, Rect, float)> visit = [&](Widget& widget, Rect clip, float alpha) {
        // Opacity multiplies down the tree: a child at 0.2 in a parent at 0.2 has 0.04, which is
        // under `faintest`, so its whole branch is dropped.
        alpha *= widget.Alpha();
        if (&widget == &skip || alpha < faintest || widget.LocalScale().x == 0 || widget.LocalScale().y == 0)
            return;
        const Rect shown = widget.WorldRect().Intersection(clip);
        // Only a widget that clips can end the walk here. The children of any other may lie
        // outside its rectangle and still show.
        if (widget.Clip() && shown.IsEmpty())
            return;
        // A face at least half opaque over nine tenths of the safe area hides what was collected
        // before it. The clearing comes before the push below, so the face itself and its children
        // are still listed.
        if (widget.Shape().fill.a * alpha >= backdropOpacity && Area(shown) >= backdropShare * screen)
            shownWidgets.clear();
        // A disabled widget is not listed, but its children are still visited.
        if (!shown.IsEmpty() && widget.IsEnabled())
        {
            const auto* label = dynamic_cast<Text*>(&widget);
            shownWidgets.push_back({&widget, shown, label ? label->InkRect().Intersection(clip) : shown});
        }
        for (Widget* child : widget.ActiveChildren())
            visit(*child, widget.Clip() ? shown : clip, alpha);
    };
    for (Canvas* canvas : Ui::Current().Canvases())
        visit(*canvas, {Vec2(0), Display::Size()}, 1);
    return shownWidgets;
}

void TooltipBase::FadeIn()
{
    Tween::Kill(GetWidget());
    GetWidget().SetAlpha(0);
    Tween::Fade(GetWidget(), 1, fadeSeconds).Delay(fadeSeconds);
}

// The tag stops the hand's nudge, which ShowAction starts under `this`. The object destroys itself
// when the fade ends, so it must not be used after that.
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

namespace
{
/// What lies on the screen beside a hand's target: the rectangles of the letters and icons that the player reads, and
/// of the controls; all but what lies on, in or round the target, which the hand is meant to be beside.
TooltipPointingHandUI::Around AroundTarget(const Widget& target)
{
    const Rect aim = target.WorldRect();
    // The overlap equals the aim if the place encloses the target, and equals the place if it lies
    // within the target. With a target from 0 to 100 on an axis, a panel from 0 to 500 there is
    // its own, while a neighbour from 80 to 200 is not.
    const auto isOwn = [&aim](const Rect& place) {
        const Rect overlap = place.Intersection(aim);
        return overlap == aim || overlap == place;
    };
    TooltipPointingHandUI::Around around;
    for (const auto& [widget, area, ink] : ShownWidgets(target))
    {
        if (isOwn(area))
            continue;
        // A label without text falls through to the control test. Scroll views are left out there
        // even if they listen for taps or drags, or a list would count as one large control.
        if (const auto* label = dynamic_cast<Text*>(widget); label && !label->Typeset().PlainText().empty())
            around.labels.push_back(ink);
        else if ((widget->FindPart<TapListener>() || widget->FindPart<DragListener>()) &&
                 !dynamic_cast<ScrollView*>(widget))
            around.controls.push_back(area);
    }
    return around;
}

Rect Union(const Rect& a, const Rect& b)
{
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}
}

// The picture points left, with its fingertip on this widget's pivot.
void TooltipPointingHandUI::ShowAction(PointFrom at)
{
    side = at;
    // The other members keep their defaults, so the search starts at full size in the middle of
    // the side asked for.
    placing = {.from = static_cast<int>(at)};
    // The resting place must be known before Settle, since InkBounds measures the nudge from it.
    restX = hand->X();
    Settle();
    FadeIn();
    Tween::MoveX(hand, restX + nudgeDistance, nudgeSeconds).SetEase(Ease::InOutSine).Yoyo().Tag(this);
}

void TooltipPointingHandUI::Place(const Placing& at)
{
    struct Way
    {
        Vec2 anchor;
        float degrees;
        bool mirrored; ///< The picture points left; mirrored, it points right.
    };
    const float along = at.along;
    // The order must follow PointFrom and then the corners, as `from` is the index. From the right
    // with `along` at 0.5, the hand is pinned at (1, 0.5), unturned and pointing left at the
    // parent.
    const std::array<Way, 8> ways{{{{1, along}, 0, false},
                                   {{along, 1}, 90, false},
                                   {{0, along}, 0, true},
                                   {{along, 0}, 270, false},
                                   {{1, 1}, 45, false},
                                   {{1, 0}, -45, false},
                                   {{0, 1}, -45, true},
                                   {{0, 0}, 45, true}}};
    const Way& way = ways.at(static_cast<std::size_t>(at.from));
    GetWidget().SetAnchors(way.anchor, way.anchor);
    GetWidget().SetLocalScale({way.mirrored ? -at.size : at.size, at.size, 1});
    GetWidget().SetAngle(way.degrees);
}

Rect TooltipPointingHandUI::InkBounds() const
{
    // The nudge moves the picture along the hand, from where it rests to a little farther from the target.
    const Vec2 along = Vec2(GetWidget().ToWorld(Vec3(1, 0, 0)) - GetWidget().ToWorld(Vec3(0)));
    const float travelled = hand->X() - restX;
    const Rect now = hand->WorldRect();
    const auto moved = [&](float by) { return Rect{now.min + along * by, now.max + along * by}; };
    // Joins the resting and the farthest place, so the result does not depend on how far the nudge
    // has got. With 12 of the 30 units travelled, the picture is taken back by 12 and forward by
    // 18.
    return Union(moved(-travelled), moved(nudgeDistance - travelled));
}

float TooltipPointingHandUI::Covered(const Placing& at, const Around& around)
{
    // Letters and icons, and the edge of the screen, weigh far more than the bare face of a control.
    constexpr float labelWeight = 100;
    // This really moves the hand, so after trying places the caller must put it back in the chosen
    // one.
    Place(at);
    const Rect ink = InkBounds();
    // The part of the picture outside the safe area counts like a covered label: 10 square units
    // of it weigh as much as 1000 of a control.
    float covered = labelWeight * (Area(ink) - Area(ink.Intersection(Display::SafeArea())));
    for (const Rect& place : around.labels)
        covered += labelWeight * Area(ink.Intersection(place));
    for (const Rect& place : around.controls)
        covered += Area(ink.Intersection(place));
    return covered;
}

void TooltipPointingHandUI::Settle()
{
    constexpr std::array<float, 3> alongs{0.5f, 0.25f, 0.75f};
    constexpr std::array<float, 3> sizes{1, 0.7f, 0.5f};
    std::vector<Placing> candidates;
    // Size is the outer loop, so all 16 places at full size are tried before a smaller hand. For
    // each size the sides come first, from the one asked for: Left (2) gives 2, 3, 0, 1.
    for (const float size : sizes)
    {
        for (int turn = 0; turn < 4; ++turn)
            for (const float along : alongs)
                candidates.push_back({(static_cast<int>(side) + turn) % 4, along, size});
        for (int corner = 4; corner < 8; ++corner)
            candidates.push_back({corner, 0.5f, size});
    }
    const Widget* target = GetWidget().ParentWidget();
    if (!target)
        return;
    // The walk skips the target and its children, and the hand is one of these, so it never counts
    // itself as an obstacle.
    const Around around = AroundTarget(*target);
    const Placing present = placing;
    float least = Covered(present, around);
    for (const Placing& other : candidates)
    {
        if (least <= 0)
            break;
        if (other == present)
            continue;
        // Strictly less, so on a tie the present place stays and the hand does not jump about.
        if (const float covered = Covered(other, around); covered < least)
        {
            least = covered;
            placing = other;
        }
    }
    Place(placing);
}

void TooltipPointingHandUI::OnLateUpdate()
{
    constexpr float checkSeconds = 0.25f;
    if ((sinceCheck += Time::Delta()) < checkSeconds)
        return;
    // Walking the whole widget tree is too much for each frame, so places are checked about four
    // times a second.
    sinceCheck = 0;
    Settle();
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
        // New points begin at the container's origin, which OnLateUpdate keeps on the box's
        // centre.
        const auto point = mark.Instantiate<Widget>(markContainer);
        point->SetName(fmt::format("Mark ({})", index));
        point->SetLocalPosition(Vec3(0));
    }
}

void TooltipCustomUI::ApplyProperties()
{
    TextStyle style = contentText->Style();
    style.wrap = !lockHeight;
    // Text may shrink to half its size only when both sides are locked, as it then cannot grow the
    // box: size 40 may go down to 20.
    style.minSize = lockWidth && lockHeight ? style.size / 2 : 0;
    contentText->SetStyle(style);
    if (lockWidth)
        contentText->SetWidth(contentText->Width());
    if (lockHeight)
        contentText->SetHeight(contentText->Height());

    GetWidget().Shape().line = borderColor;
    // The circle sits on the line's last point, so it needs at least two points.
    circleImage->SetActive(enableCircle && markContainer->ChildCount() > 1);
    circleImage->Shape().line = circleColor;
    circleImage->SetSize(circleSize);
}

void TooltipCustomUI::OnLateUpdate()
{
    // True only in the first late update, so the properties are applied once.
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
        // In a box of 200 by 100 with a padding of 20, Right gives (80, 0), which is 20 inside the
        // edge.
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
    // The target's centre replaces the last point in this copy only; the child widget is not
    // moved.
    if (lineTarget && points.size() >= 2)
        points.back() =
            Vec2(GetWidget().ToLocal(Vec3(lineTarget->WorldRect().Centre(), 0))) - GetWidget().LocalRect().Centre();
    return points;
}

void TooltipCustomUI::SetLine()
{
    // Keeps the points as they were before the circle shifts the last one. Storing the shifted
    // point would make OnLateUpdate see a change each frame.
    drawn = Points();
    std::vector<Vec2> points = drawn;
    const Vec2 centre = GetWidget().LocalRect().Centre();
    if (enableCircle && points.size() >= 2)
    {
        circleImage->SetLocalPosition(Vec3(centre + points.back(), 0));
        const bool alongWidth = circleAnchorType == CircleAnchorType::Width;
        const float clearance = circlePivotPadding + (alongWidth ? circleSize.x : circleSize.y) / 2;
        // The line ends to the right of the circle's centre, or above it. A width of 64 and a
        // padding of -10 leave 22 between them, which is 10 inside the rim.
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
        // A segment from (0, 0) to (10, 0) of thickness 2 gives (0, -1), (0, 1), (10, 1), (10,
        // -1). The bend relies on this order: 2 and 3 are the segment's end, 0 and 1 its start.
        const std::array<Vec2, 4> segment{from - across, from + across, to + across, to - across};
        // The bend between two segments is closed by a quad of its own.
        if (previous)
            quad({(*previous)[2], (*previous)[3], segment[0], segment[1]});
        quad(segment);
        previous = segment;
    }
    // With fewer than two points the list is empty, which clears any earlier line.
    lineMesh->SetCorners(std::move(corners));
}
}
