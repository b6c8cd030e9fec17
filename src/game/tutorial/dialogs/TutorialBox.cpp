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

/// What the player reads on the screen, but for the coach's own dialog: the letters, icons, pictures and bars, and
/// which of them lie on the panel round the subject, of which the step speaks.
struct Drawn
{
    std::vector<Rect> spokenOf;
    std::vector<Rect> others;
};

bool IsFigure(Widget& widget)
{
    const auto* picture = dynamic_cast<Image*>(&widget);
    const auto* label = dynamic_cast<Text*>(&widget);
    return (label && !label->Typeset().PlainText().empty()) || (picture && picture->GetTexture()) ||
           dynamic_cast<Triangles*>(&widget) || dynamic_cast<Gauge*>(&widget);
}

Drawn DrawnAround(const Widget& own, const Rect& subject)
{
    constexpr float painted = 0.5f;
    constexpr float screenShare = 0.9f;
    const std::vector<ShownWidget> shown = ShownWidgets(own);
    // The panel is the smallest face painted round all of the subject, short of the whole screen.
    std::optional<Rect> panel;
    for (const auto& [widget, area, ink] : shown)
        if (widget->Shape().fill.a >= painted && area.Intersection(subject) == subject &&
            SharedArea(area, area) < screenShare * SharedArea(Display::SafeArea(), Display::SafeArea()) &&
            (!panel || SharedArea(area, area) < SharedArea(*panel, *panel)))
            panel = area;
    Drawn drawn;
    for (const auto& [widget, area, ink] : shown)
        if (IsFigure(*widget))
            (panel && panel->Intersection(ink) == ink ? drawn.spokenOf : drawn.others).push_back(ink);
    return drawn;
}

/// How much a box would hide: the subject, what its panel shows and the pointing hands on the screen weigh far more
/// than whatever else the player reads there.
float Hidden(const Rect& place, const Rect& subject, const Drawn& drawn)
{
    constexpr float subjectWeight = 100;
    float hidden = subjectWeight * SharedArea(place, subject);
    for (const Ref<TooltipPointingHandUI>& hand : Scene::Current().FindAll<TooltipPointingHandUI>())
        hidden += subjectWeight * SharedArea(place, hand->InkBounds());
    for (const Rect& each : drawn.spokenOf)
        hidden += subjectWeight * SharedArea(place, each);
    for (const Rect& each : drawn.others)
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

Rect TutorialBox::PlaceOn(Side side, const Rect& subject, Placing placing) const
{
    const Vec2 size = GetWidget().Size();
    const Rect screen = Display::SafeArea().Grown(-screenMargin);
    const Vec2 direction = Direction(side);
    // Across the side, from centred on the subject (0) to overlapping it by no more than the arrow needs (-1, 1).
    // Standing off, it goes as far from the subject as the screen lets it, and along until its arrow meets the
    // subject's edge.
    const Vec2 across = Vec2(1) - glm::abs(direction);
    const float overlap = cornerClearance * (placing.standsOff ? 1 : 2);
    const Vec2 reach = glm::max(Vec2(0), (subject.Size() + size) / 2.f - overlap);
    const float distance = placing.standsOff ? screen.Width() + screen.Height() : gap;
    const Vec2 centre =
        subject.Centre() + direction * ((subject.Size() + size) / 2.f + distance) + across * reach * placing.slide;
    return Rect::Around(glm::clamp(centre, screen.min + size / 2.f, screen.max - size / 2.f), size);
}

void TutorialBox::PlaceBeside(const Rect& subject, Side preferred)
{
    // Each side, with the box slid along it as far as its arrow still reaches the subject.
    const Widget* own = GetWidget().ParentWidget();
    const Drawn drawn = DrawnAround(own ? *own : GetWidget(), subject);
    Side side = preferred;
    Placing placing;
    float least = Hidden(PlaceOn(side, subject, placing), subject, drawn);
    for (const bool standsOff : {false, true})
        for (const Side each : {preferred, Side::Above, Side::Below, Side::Right, Side::Left})
            for (const float slide : {0.f, -0.5f, 0.5f, -1.f, 1.f})
            {
                const Placing other{slide, standsOff};
                if (const float hidden = Hidden(PlaceOn(each, subject, other), subject, drawn); hidden < least)
                    std::tie(least, side, placing) = std::tuple(hidden, each, other);
            }
    const Rect place = PlaceOn(side, subject, placing);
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
