/*
 * Shows either the home or the back button of a header, and passes a press on as one close event,
 * whose meaning the subscriber decides.
 */
#include "game/tutorial/handbook/HeaderBaseUI.hpp"

namespace Ferrowind
{
DODU_COMPONENT(HeaderBaseUI);

void HeaderBaseUI::Describe(Fields& fields)
{
    DODU_BIND(fields, close1Button, close2Button);
    DODU_HANDLERS(fields, CloseAction);
    fields.Choice("button", button, {"home", "back"});
}

void HeaderBaseUI::Setup(Button type)
{
    button = type;
    close1Button->SetActive(type == Button::Home);
    close2Button->SetActive(type == Button::Back);
}
}
