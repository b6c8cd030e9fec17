#pragma once

#include "engine/input/Listeners.hpp"
#include "engine/ui/Text.hpp"

namespace Ferrowind
{
/// Something to tap: a centred row that starts with an icon and a label when its template gives them. It sinks while
/// pressed and turns grey when it is itself not interactable.
class Button : public Widget, public TapListener
{
public:
    Button();

    Event<> clicked;

    /// Null for a button whose template gave it none.
    const Ref<Text>& Label() const { return label; }
    const Ref<Icon>& GetIcon() const { return icon; }

    void Describe(Fields& fields) override;

protected:
    void OnTap(const Touch&) override { clicked.Raise(); }
    void SetContentColor(Color color);
    Color ContentColor() const { return textColor; }

private:
    void OnPress(const Touch&) override { pressed = true; }
    void OnRelease(const Touch&) override { pressed = false; }
    void AdjustLook(DrawList::State& state) const override;

    Ref<Text> label;
    Ref<Icon> icon;
    Color textColor;
    bool pressed = false;
    bool greyWhenDisabled = true;
};

/// A button that stays on or off. Of its children, one named "On" and one named "Off" show only in that state.
class Toggle : public Button
{
public:
    bool IsOn() const { return on; }

    /// Raises `changed`, as a tap does, unless the value is the same.
    void SetOn(bool value);
    void SetOnQuietly(bool value) { Switch(value, false); }

    Event<bool> changed;

    void Describe(Fields& fields) override;

private:
    void OnCreate() override { ShowState(); }
    void OnTap(const Touch& touch) override;
    void Switch(bool value, bool announce);
    void ShowState();

    bool on = false;
    std::optional<Color> onFill;
    std::optional<Color> onTextColor;
    Color offFill;
};

/// Of the toggles below it, at most one is on; a tap does not switch that one off unless `allowNone` is set.
class ToggleGroup : public Widget
{
public:
    void Describe(Fields& fields) override;

private:
    friend class Toggle;
    bool allowNone = false;
};
}
