#include "game/tutorial/dialogs/TutorialBox.hpp"

#include "engine/ui/Graphics.hpp"
#include "game/tutorial/tooltips/Tooltips.hpp"

namespace Ferrowind
{
namespace
{
constexpr float gap = 52;
constexpr float screenMargin = 28;
constexpr float cornerClearance = 56; ///< Keeps the arrow off the rounded corners.
constexpr float hintInset = 36;
constexpr float arrowClearance = 48;

Vec2 Direction(TutorialBox::Side side)
{
    constexpr Vec2 directions[] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    return directions[static_cast<int>(side)];
}

float SharedArea(const Rect& one, const Rect& other)
{
    const Rect shared = one.Intersection(other);
    return shared.IsEmpty() ? 0 : shared.Width() * shared.Height();
}

/// The letters, icons, pictures and bars that the player reads on the screen, but for the coach's own dialog; none
/// that lies under a backdrop over the whole screen.
std::vector<Rect> DrawnAround(const Widget& own)
{
    std::vector<Rect> drawn;
    const float screen = SharedArea(Display::SafeArea(), Display::SafeArea());
    const std::function<void(Widget&, Rect, float)> visit = [&](Widget& widget, Rect clip, float alpha) {
        alpha *= widget.Alpha();
        if (&widget == &own || alpha < 0.05f || widget.LocalScale().x == 0 || widget.LocalScale().y == 0)
            return;
        const Rect shown = widget.WorldRect().Intersection(clip);
        if (widget.Clip() && shown.IsEmpty())
            return;
        if (widget.Shape().fill.a * alpha >= 0.5f && SharedArea(shown, shown) >= 0.9f * screen)
            drawn.clear();
        if (!shown.IsEmpty() && widget.IsEnabled())
        {
            const auto* picture = dynamic_cast<Image*>(&widget);
            if (const auto* label = dynamic_cast<Text*>(&widget); label && !label->Typeset().PlainText().empty())
                drawn.push_back(label->InkRect().Intersection(clip));
            else if ((picture && picture->GetTexture()) || dynamic_cast<Triangles*>(&widget) ||
                     dynamic_cast<Gauge*>(&widget))
                drawn.push_back(shown);
        }
        for (Widget* child : widget.ActiveChildren())
            visit(*child, widget.Clip() ? shown : clip, alpha);
    };
    for (Canvas* canvas : Ui::Current().Canvases())
        visit(*canvas, {Vec2(0), Display::Size()}, 1);
    return drawn;
}

/// How much a box would hide: the subject and the pointing hands on the screen weigh far more than whatever else the
/// player reads there.
float Hidden(const Rect& place, const Rect& subject, const std::vector<Rect>& drawn)
{
    constexpr float subjectWeight = 100;
    float hidden = subjectWeight * SharedArea(place, subject);
    for (const Ref<TooltipPointingHandUI>& hand : Scene::Current().FindAll<TooltipPointingHandUI>())
        hidden += subjectWeight * SharedArea(place, hand->InkBounds());
    for (const Rect& each : drawn)
        hidden += SharedArea(place, each);
    return hidden;
}
}

DODU_COMPONENT(TutorialBox);

void TutorialBox::Say(std::string title, std::string message)
{
    titleText->SetText(std::move(title));
    messageText->SetText(std::move(message));
    HideEmptyLabels();
}

void TutorialBox::HideEmptyLabels()
{
    for (const Ref<Text>& label : {titleText, messageText})
        label->SetActive(!label->GetText().empty());
}

Rect TutorialBox::PlaceOn(Side side, const Rect& subject, float slide) const
{
    const Vec2 size = GetWidget().Size();
    const Rect screen = Display::SafeArea().Grown(-screenMargin);
    const Vec2 direction = Direction(side);
    // Across the side, from centred on the subject (0) to overlapping it by no more than the arrow needs (-1, 1).
    const Vec2 across = Vec2(1) - glm::abs(direction);
    const Vec2 reach = glm::max(Vec2(0), (subject.Size() + size) / 2.f - cornerClearance * 2);
    const Vec2 centre = subject.Centre() + direction * ((subject.Size() + size) / 2.f + gap) + across * reach * slide;
    return Rect::Around(glm::clamp(centre, screen.min + size / 2.f, screen.max - size / 2.f), size);
}

void TutorialBox::PlaceBeside(const Rect& subject, Side preferred)
{
    // Each side, with the box slid along it as far as its arrow still reaches the subject.
    const Widget* own = GetWidget().ParentWidget();
    const std::vector<Rect> drawn = DrawnAround(own ? *own : GetWidget());
    Side side = preferred;
    float slide = 0;
    float least = Hidden(PlaceOn(side, subject, slide), subject, drawn);
    for (const Side each : {preferred, Side::Above, Side::Below, Side::Right, Side::Left})
        for (const float along : {0.f, -0.5f, 0.5f, -1.f, 1.f})
            if (const float hidden = Hidden(PlaceOn(each, subject, along), subject, drawn); hidden < least)
                std::tie(least, side, slide) = std::tuple(hidden, each, along);
    const Rect place = PlaceOn(side, subject, slide);
    Widget& box = GetWidget();
    box.SetCanvasPosition(place.min + place.Size() * box.Pivot());

    const Vec2 direction = Direction(side);
    const Rect straight = place.Grown(-cornerClearance);
    const Vec2 nearest = glm::clamp(subject.Centre(), straight.min, straight.max);
    const Vec2 edge = place.Centre() - direction * place.Size() / 2.f;
    arrow->SetActive(true);
    arrow->SetCanvasPosition(glm::mix(nearest, edge, glm::abs(direction)));

    // The hint shares the lower edge with an arrow that points down, and makes way for it.
    const float arrowInset = place.max.x - nearest.x;
    const bool inTheWay = side == Side::Above && arrowInset < hintInset + tapHint->Size().x + arrowClearance;
    tapHint->SetX(inTheWay ? -arrowInset - arrowClearance : -hintInset);
}
}
