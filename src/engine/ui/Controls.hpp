#pragma once

#include "engine/ui/Button.hpp"
#include "engine/ui/Graphics.hpp"

namespace Ferrowind
{
/// A knob on a track that picks a number between `min` and `max`. Its whole rectangle takes the finger.
class Slider : public Widget, public TapListener, public DragListener
{
public:
    float Value() const { return value; }

    /// Raises `changed`, as the finger does, unless the value is the same.
    void SetValue(float wanted);
    void SetRange(float low, float high);

    Event<float> changed;

    void Describe(Fields& fields) override;

private:
    void OnTap(const Touch& touch) override { OnDrag(touch); }
    void OnDrag(const Touch& touch) override;
    void Paint(DrawList& list) override;
    Rect Track() const;

    float min = 0;
    float max = 1;
    float value = 0;
    bool wholeNumbers = false;
    float knobSize = 48;
    Color color;
    Color trackColor;
    Color knobColor;
};

/// A button that shows one of several options and opens a list of them all. The list comes from a template, whose
/// "Items" gets one toggle named "Item <index>: <option>" for each option.
class Dropdown : public Button
{
public:
    void SetOptions(std::vector<std::string> values);
    const std::vector<std::string>& Options() const { return options; }

    int Value() const { return value; }
    /// Raises `changed` unless the value is the same.
    void SetValue(int index);

    /// Null while it is closed.
    const Ref<Object>& OpenList() const { return list; }

    Event<int> changed;
    Event<> opened;

    void Describe(Fields& fields) override;

private:
    void OnTap(const Touch& touch) override;
    void OnDisable() override { Close(); }
    void AddItem(const Ref<Object>& holder, int index);
    void ShowValue();
    void Close();

    std::vector<std::string> options;
    int value = 0;
    Template listTemplate;
    Template itemTemplate;
    Ref<Object> list;
};
}
