#include "game/tutorial/dialogs/TutorialBox.hpp"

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

/// How much of the subject and of the pointing hands on the screen a box would hide.
float Hidden(const Rect& place, const Rect& subject)
{
    float hidden = SharedArea(place, subject);
    for (const Ref<TooltipPointingHandUI>& hand : Scene::Current().FindAll<TooltipPointingHandUI>())
        hidden += SharedArea(place, hand->InkBounds());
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

Rect TutorialBox::PlaceOn(Side side, const Rect& subject) const
{
    const Vec2 size = GetWidget().Size();
    const Rect screen = Display::SafeArea().Grown(-screenMargin);
    const Vec2 centre = subject.Centre() + Direction(side) * ((subject.Size() + size) / 2.f + gap);
    return Rect::Around(glm::clamp(centre, screen.min + size / 2.f, screen.max - size / 2.f), size);
}

void TutorialBox::PlaceBeside(const Rect& subject, Side preferred)
{
    const Side side = std::ranges::min({preferred, Side::Above, Side::Below, Side::Right, Side::Left}, {},
                                       [&](Side each) { return Hidden(PlaceOn(each, subject), subject); });
    const Rect place = PlaceOn(side, subject);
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
