/*
 * Reads buttons and on/off toggles from templates, paints their pressed and disabled looks, and
 * keeps grouped toggles exclusive. A tap on a toggle first settles its state and then goes on to
 * the plain button, so `changed` is raised before `clicked`. Each later change of a toggle's state
 * passes through one private switch, while the state in the template is written straight to the
 * field and is shown on creation.
 */
#include "engine/ui/Button.hpp"

namespace Ferrowind
{
namespace
{
constexpr float pressedScale = 0.96f;
constexpr Color pressedTint{0.85f, 0.85f, 0.85f, 1};
constexpr Color disabledTint{0.75f, 0.78f, 0.85f, 0.6f};
}

DODU_ELEMENT(Button);
DODU_ELEMENT(Toggle);
DODU_ELEMENT(ToggleGroup);

Button::Button()
{
    layout.kind = Layout::Kind::Row;
    layout.justify = Layout::Justify::Center;
}

void Button::AdjustLook(DrawList::State& state) const
{
    // Disabled wins over pressed, but a button that opts out of the grey can still look pressed.
    if (!IsInteractable() && greyWhenDisabled)
    {
        state.greyed = true;
        state.tint = state.tint * disabledTint;
    }
    else if (pressed)
    {
        // Scaling works from the local origin, so this shift holds the centre still: a centre at x
        // = 100 goes to 96, and 4 is added back.
        const Vec2 shift = LocalRect().Centre() * (1 - pressedScale);
        state.transform *= glm::mat3(Vec3(pressedScale, 0, 0), Vec3(0, pressedScale, 0), Vec3(shift, 1));
        state.tint = state.tint * pressedTint;
    }
}

void Button::SetContentColor(Color color)
{
    for (const Ref<Text>& part : {label, Ref<Text>(icon)})
        if (part)
            part->SetColor(color);
}

void Button::Describe(Fields& fields)
{
    Widget::Describe(fields);
    fields.Signal("click", clicked);
    DODU_SETTINGS(fields, textColor, greyWhenDisabled);
    // The defaults build on each other: the icon takes the text's size and colour, so `textColor`
    // has to be read before them.
    const float textSize = fields.Read<float>("textSize").value_or(44);
    const float iconSize = fields.Read<float>("iconSize").value_or(textSize);
    const Color iconColor = fields.Read<Color>("iconColor").value_or(textColor);
    const std::string font = fields.Read<std::string>("font").value_or("display");

    if (const auto iconName = fields.Read<std::string>("icon"))
    {
        icon = Create<Icon>("Icon", this);
        icon->SetFontSize(iconSize);
        icon->SetColor(iconColor);
        icon->SetIcon(*iconName);
    }

    const auto text = fields.Read<std::string>("text");
    const auto token = fields.Read<std::string>("token");
    if (!text && !token)
        return;
    const bool rich = fields.Read<bool>("rich").value_or(false);
    const bool wrap = fields.Read<bool>("textWrap").value_or(false);
    label = Create<Text>("Label", this);
    label->SetStyle(
        {.family = font, .size = textSize, .align = TextAlign::Center, .wrap = wrap, .rich = rich, .lineHeight = 1.1f});
    label->SetColor(textColor);
    // A token wins when the template gives both.
    if (token)
        label->SetToken(*token);
    else
        label->SetText(*text);
}

void Toggle::SetOn(bool value)
{
    Switch(value, true);
}

void Toggle::Switch(bool value, bool announce)
{
    // The new state is stored before anyone is told. A toggle switched off by the group ends here
    // if it was off already, and otherwise skips the group search because `on` is false.
    if (std::exchange(on, value) == value)
        return;
    // The others go off first, so their `changed(false)` comes before this one's `changed(true)`.
    // Toggles that belong to a nested group are left alone.
    if (const Ref<ToggleGroup> group = GetComponentInParents<ToggleGroup>(); group && on)
        for (const Ref<Toggle>& other : group->GetComponentsInChildren<Toggle>())
            if (other.Get() != this && other->GetComponentInParents<ToggleGroup>() == group)
                other->Switch(false, announce);
    ShowState();
    if (announce)
        changed.Raise(value);
}

void Toggle::OnTap(const Touch& touch)
{
    // A tap that may not switch the toggle off still raises `clicked`.
    const Ref<ToggleGroup> group = GetComponentInParents<ToggleGroup>();
    if (!on || !group || group->allowNone)
        SetOn(!on);
    Button::OnTap(touch);
}

void Toggle::ShowState()
{
    if (onFill)
        SetColor(on ? *onFill : offFill);
    if (onTextColor)
        SetContentColor(on ? *onTextColor : ContentColor());
    for (const Ref<Object>& child : Children())
        if (child->Name() == "On" || child->Name() == "Off")
            child->SetActive(on == (child->Name() == "On"));
}

void Toggle::Describe(Fields& fields)
{
    Button::Describe(fields);
    DODU_SETTINGS(fields, on, onFill, onTextColor);
    fields.Signal("change", changed);
    // Taken before ShowState() can replace the colour with `onFill`, as this is the colour to
    // return to.
    offFill = GetColor();
}

void ToggleGroup::Describe(Fields& fields)
{
    Widget::Describe(fields);
    DODU_SETTINGS(fields, allowNone);
}
}
