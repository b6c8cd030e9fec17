#pragma once

#include "engine/Api.hpp"

namespace Ferrowind
{
/// A screen's header with one of two ways out: home, or back to what the screen was opened over.
class HeaderBaseUI : public Component
{
public:
    enum class Button
    {
        Home,
        Back
    };

    void Setup(Button type);
    void Describe(Fields& fields) override;

    Event<> OnClose;

private:
    void OnCreate() override { Setup(button); }
    void CloseAction() { OnClose.Raise(); }

    Ref<Widget> close1Button;
    Ref<Widget> close2Button;
    Button button = Button::Home;
};
}
