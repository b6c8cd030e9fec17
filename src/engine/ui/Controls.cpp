/*
 * Implements a slider that turns a finger's position into a number, and a dropdown that builds its
 * list anew for each opening. Slider input ends in SetValue(), which keeps the range and raises
 * `changed` only for a real change. The dropdown holds an index into its options, and its open
 * list lives from a tap until a choice, a touch outside, new options or disabling closes it.
 */
#include "engine/ui/Controls.hpp"

#include "engine/ui/Ui.hpp"

#include <fmt/format.h>

namespace Ferrowind
{
namespace
{
constexpr float trackHeight = 16;
constexpr float listGap = 8;
}

DODU_ELEMENT(Slider);
DODU_ELEMENT(Dropdown);

void Slider::SetValue(float wanted)
{
    // Rounding comes before clamping, so the bounds have the last word.
    wanted = std::clamp(wholeNumbers ? std::round(wanted) : wanted, min, max);
    if (std::exchange(value, wanted) != wanted)
        changed.Raise(wanted);
}

void Slider::SetRange(float low, float high)
{
    min = low;
    // Keeps `min` from passing `max`, which std::clamp requires: a range of 5 to 2 becomes 5 to 5.
    max = std::max(low, high);
    SetValue(value);
}

Rect Slider::Track() const
{
    // Half a knob stays free at either end, so a 300 wide slider with a 48 knob has a 252 track.
    // The minimum of 1 keeps OnDrag() from dividing by zero.
    return Rect::Around(LocalRect().Centre(), {std::max(1.f, Width() - knobSize), trackHeight});
}

void Slider::OnDrag(const Touch& touch)
{
    const float x = ToLocal(Vec3(touch.position, 0)).x;
    // On a 252 wide track from 0 to 10, a touch 63 from the left gives 2.5. SetValue() holds a
    // finger beyond the ends to the range.
    SetValue(Lerp(min, max, (x - Track().min.x) / Track().Width()));
}

void Slider::Paint(DrawList& list)
{
    const Rect track = Track();
    const float fraction = max > min ? (value - min) / (max - min) : 0;
    const Vec2 knob(Lerp(track.min.x, track.max.x, fraction), track.Centre().y);
    list.Shape(track, {.fill = trackColor, .radius = trackHeight});
    list.Shape({track.min, {knob.x, track.max.y}}, {.fill = color, .radius = trackHeight});
    list.Shape(Rect::Around(knob, Vec2(knobSize)), {.fill = knobColor,
                                                    .radius = knobSize,
                                                    .shadow = Color::Black().WithAlpha(0.45f),
                                                    .shadowBlur = 8,
                                                    .shadowOffset = {0, -3}});
}

void Slider::Describe(Fields& fields)
{
    Widget::Describe(fields);
    DODU_SETTINGS(fields, min, max, value, wholeNumbers, knobSize, color, trackColor, knobColor);
    fields.Signal("change", changed);
}

void Dropdown::SetOptions(std::vector<std::string> values)
{
    // The items of an open list carry indices into the old options, so it has to go first. An
    // index that no longer fits falls back to 0, without raising `changed`.
    Close();
    options = std::move(values);
    value = value < std::ssize(options) ? value : 0;
    ShowValue();
}

void Dropdown::SetValue(int index)
{
    // The range is tested first, so a bad index never reaches `value`.
    if (index < 0 || index >= std::ssize(options) || std::exchange(value, index) == index)
        return;
    ShowValue();
    changed.Raise(index);
}

void Dropdown::ShowValue()
{
    // Needs a label, which Button creates only when the template gives a text or a token.
    Label()->SetText(options.empty() ? "" : options[value]);
}

void Dropdown::OnTap(const Touch& touch)
{
    Close();
    list = listTemplate.Instantiate();
    list->Find("Outside").As<Button>()->clicked.Subscribe(this, &Dropdown::Close);
    // The items go in before the panel's height is read below, as it may depend on them.
    for (int index = 0; index < std::ssize(options); ++index)
        AddItem(list->Find("Items"), index);

    // The list hangs below the button, and moves up as far as it must to stay on the screen.
    const Rect own = WorldRect();
    const Ref<Widget> panel = list->Find("List").As<Widget>();
    panel->SetWidth(own.Width());
    panel->SetCanvasPosition({own.Centre().x, std::max(own.min.y - listGap, panel->Height() + listGap)});
    opened.Raise();
    Button::OnTap(touch);
}

void Dropdown::AddItem(const Ref<Object>& holder, int index)
{
    const Ref<Toggle> item = itemTemplate.Instantiate<Toggle>(holder);
    item->SetName(fmt::format("Item {}: {}", index, options[index]));
    item->Label()->SetText(options[index]);
    item->SetOn(index == value);
    item->clicked.Subscribe(this, [this, index] {
        // Closing first lets a handler of `changed` find OpenList() null. Choosing the current
        // option closes the list as well, since `clicked` comes with every tap.
        Close();
        SetValue(index);
    });
}

void Dropdown::Close()
{
    // `list` is cleared before Destroy(), so a nested call to Close() finds nothing to do.
    if (list)
        std::exchange(list, nullptr)->Destroy();
}

void Dropdown::Describe(Fields& fields)
{
    Button::Describe(fields);
    DODU_BIND(fields, listTemplate, itemTemplate);
    fields.Signal("change", changed);
}
}
